// Where a shot strikes a cube: a flash, a spray of sparks and dust, and a hole that fades away.
{
 "name": "BulletHit",
 "components": [
  {
   "type": "MeshFilter"
  },
  {
   "type": "MeshRenderer",
   "materials": [
    "BulletHole"
   ]
  },
  {
   "type": "BulletHoleDecal",
   "frames": [
    2,
    2
   ],
   "randomRotation": true,
   "lifetime": 10,
   "fadeoutpercent": 80
  }
 ],
 "children": [
  {
   "name": "Burst",
   "components": [
    {
     "type": "g4_HL_WFX",
     "flashHit": "Burst/Flash",
     "sparksHit": "Burst/Sparks",
     "starsHit": "Burst/Stars"
    }
   ],
   "children": [
    {
     "name": "Flash",
     "components": [
      {
       "type": "ParticleSystem",
       "materials": [
        "Spark"
       ],
       "settings": {
        "looping": false,
        "playOnAwake": false,
        "rate": 0,
        "lifetime": [
         0.05,
         0.09
        ],
        "speed": [
         0.2,
         0.6
        ],
        "size": [
         0.18,
         0.3
        ],
        "startColor": [
         1,
         0.95,
         0.7,
         1
        ],
        "startColor2": [
         1,
         0.8,
         0.4,
         1
        ],
        "endColor": [
         1,
         0.5,
         0.1,
         0
        ],
        "endSize": 2.0,
        "gravity": 0,
        "drag": 1.5,
        "maxParticles": 20,
        "shape": "Cone",
        "angle": 40,
        "radius": 0.03,
        "worldSpace": true,
        "seed": 3
       }
      }
     ]
    },
    {
     "name": "Sparks",
     "components": [
      {
       "type": "ParticleSystem",
       "materials": [
        "Spark"
       ],
       "settings": {
        "looping": false,
        "playOnAwake": false,
        "rate": 0,
        "lifetime": [
         0.15,
         0.35
        ],
        "speed": [
         4,
         9
        ],
        "size": [
         0.03,
         0.06
        ],
        "startColor": [
         1,
         0.85,
         0.4,
         1
        ],
        "startColor2": [
         1,
         0.6,
         0.15,
         1
        ],
        "endColor": [
         1,
         0.3,
         0,
         0
        ],
        "endSize": 0.3,
        "gravity": 1.2,
        "drag": 1.5,
        "maxParticles": 48,
        "shape": "Cone",
        "angle": 35,
        "radius": 0.03,
        "worldSpace": true,
        "seed": 5
       }
      }
     ]
    },
    {
     "name": "Stars",
     "components": [
      {
       "type": "ParticleSystem",
       "materials": [
        "Spark"
       ],
       "settings": {
        "looping": false,
        "playOnAwake": false,
        "rate": 0,
        "lifetime": [
         0.3,
         0.7
        ],
        "speed": [
         0.5,
         2
        ],
        "size": [
         0.04,
         0.09
        ],
        "startColor": [
         0.75,
         0.7,
         0.62,
         0.8
        ],
        "startColor2": [
         0.55,
         0.5,
         0.44,
         0.7
        ],
        "endColor": [
         0.5,
         0.45,
         0.4,
         0
        ],
        "endSize": 1.6,
        "gravity": 0.4,
        "drag": 1.5,
        "maxParticles": 90,
        "shape": "Cone",
        "angle": 60,
        "radius": 0.03,
        "worldSpace": true,
        "seed": 9
       }
      }
     ]
    }
   ]
  }
 ]
}
