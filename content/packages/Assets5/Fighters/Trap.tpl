// The trap a player deploys: armed after 5 s, it beeps when something steps in and snaps shut with a blast 1.5 s later.
{
 "extends": "BearTrap",
 "name": "Trap",
 "components": [
  {
   "type": "NetView"
  },
  {
   "type": "AudioSource",
   "clip": "TrapBeep",
   "playOnAwake": false,
   "spatial": true,
   "maxDistance": 40
  },
  {
   "type": "Animation",
   "clip": "TrapSnap",
   "playAutomatically": false
  },
  {
   "type": "BoxCollider",
   "size": [
    0.8,
    0.4,
    0.8
   ],
   "center": [
    0,
    0.2,
    0
   ],
   "isTrigger": true
  },
  {
   "type": "TrapScript",
   "animateOnStart": false
  }
 ]
}
