// A mortar shell: thrown up in an arc, it falls and bursts wide where it lands.
{
 "name": "MortarShell",
 "components": [
  {
   "type": "Rigidbody",
   "mass": 2,
   "useGravity": true
  },
  {
   "type": "SphereCollider",
   "radius": 0.14
  },
  {
   "type": "RocketScript",
   "flySpeed": 26,
   "explosionRadius": 5,
   "explosion": "RocketBurst",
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
       0.12,
       0.192
      ],
      "startColor": [
       1,
       0.6,
       0.25,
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
      "endSize": 0.6,
      "gravity": -0.05,
      "drag": 1,
      "maxParticles": 64,
      "shape": "Sphere",
      "angle": 180,
      "radius": 0.03,
      "worldSpace": true,
      "seed": 23
     }
    }
   ]
  }
 ]
}
