// A land mine, one in the room: it arms after five seconds, beeps when stepped on or hurt, and bursts a moment later.
{
 "name": "Mine",
 "layer": 13,
 "components": [
  {
   "type": "NetView"
  },
  {
   "type": "BoxCollider",
   "size": [
    1,
    0.5,
    1
   ],
   "center": [
    0,
    0.2,
    0
   ],
   "isTrigger": true
  },
  {
   "type": "AudioSource",
   "clip": "MineBeep",
   "playOnAwake": false,
   "spatial": true,
   "maxDistance": 30
  },
  {
   "type": "MinaScript",
   "explosion": "GrenadeBurst"
  }
 ],
 "children": [
  {
   "name": "View",
   "components": [
    {
     "type": "MeshFilter",
     "mesh": "Mine"
    },
    {
     "type": "MeshRenderer",
     "materials": [
      "Mine"
     ]
    }
   ],
   "children": []
  },
  {
   "name": "Body",
   "layer": 13,
   "components": [
    {
     "type": "BoxCollider",
     "size": [
      0.5,
      0.12,
      0.5
     ],
     "center": [
      0,
      0.06,
      0
     ]
    }
   ]
  }
 ]
}
