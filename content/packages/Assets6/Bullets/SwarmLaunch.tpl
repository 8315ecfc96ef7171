// The launch of a swarm rocket: on the shooter's client it makes the rocket of the room, then it goes.
{
 "name": "SwarmLaunch",
 "components": [
  {
   "type": "RocketPTURS",
   "netRocketName": "SwarmRocket"
  }
 ]
}
