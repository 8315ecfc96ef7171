// A map item where the master client creates a vehicle of item number 67 and, 10 s after it
// burns, the next one.
{
 "name": "TurretPoint",
 "layer": 13,
 "components": [
  {
   "type": "ItemPropsScript",
   "@type": 67,
   "phys": 0,
   "placeType": 1
  },
  {
   "type": "TransportRespawnScript",
   "respawnTime": 0
  }
 ]
}
