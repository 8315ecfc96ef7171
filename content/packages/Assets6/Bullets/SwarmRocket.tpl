// A swarm rocket, one in the room: small and quick, it follows its owner's aim.
{
 "name": "SwarmRocket",
 "components": [
  {
   "type": "NetView"
  },
  {
   "type": "Rigidbody",
   "mass": 0.5,
   "useGravity": false
  },
  {
   "type": "SphereCollider",
   "radius": 0.1
  },
  {
   "type": "NetRocketScript",
   "flySpeed": 28,
   "explosionRadius": 2.5,
   "explosion": "SmallBurst",
   "rocketView": "View"
  },
  {
   "type": "AutoDestroyScript",
   "timeToDestroy": 8
  }
 ],
 "children": [
  {
   "name": "View",
   "components": [
    {
     "type": "MeshFilter",
     "mesh": "Rocket"
    },
    {
     "type": "MeshRenderer",
     "materials": [
      "Rocket"
     ]
    }
   ],
   "children": []
  },
  {
   "name": "Trail",
   "components": [
    {
     "type": "ParticleSystem",
     "materials": [
      "Spark"
     ],
     "settings": {
      "looping": true,
      "playOnAwake": true,
      "rate": 70,
      "lifetime": [
       0.3,
       0.6
      ],
      "speed": [
       0.1,
       0.4
      ],
      "size": [
       0.08,
       0.128
      ],
      "startColor": [
       1,
       0.85,
       0.5,
       0.9
      ],
      "startColor2": [
       0.6,
       0.6,
       0.6,
       0.6
      ],
      "endColor": [
       0.4,
       0.4,
       0.4,
       0
      ],
      "endSize": 0.4,
      "gravity": -0.05,
      "drag": 1,
      "maxParticles": 64,
      "shape": "Sphere",
      "angle": 180,
      "radius": 0.03,
      "worldSpace": true,
      "seed": 31
     }
    }
   ]
  }
 ]
}
