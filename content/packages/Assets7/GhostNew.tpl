// The survival ghost: it flies at the player it came for, wailing; nothing can hurt it.
{
 "extends": "Ghost",
 "name": "GhostNew",
 "components": [
  {
   "type": "NetView"
  },
  {
   "type": "AudioSource",
   "clip": "GhostWail",
   "loop": true,
   "playOnAwake": false,
   "spatial": true,
   "maxDistance": 70
  },
  {
   "type": "GhostScript"
  }
 ]
}
