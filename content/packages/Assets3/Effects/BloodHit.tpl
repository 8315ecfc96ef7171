// Where a shot strikes flesh: a red mist and a spray of drops that fall.
{
 "name": "BloodHit",
 "components": [
  {
   "type": "AutoDestroyScript",
   "timeToDestroy": 1.5
  }
 ],
 "children": [
  {
   "name": "Spray",
   "rotation": [
    -90,
    0,
    0
   ],
   "components": [
    {
     "type": "g4_HL_WFX",
     "flashHit": "Spray/Mist",
     "sparksHit": "Spray/Drops",
     "starsHit": "Spray/Fine"
    }
   ],
   "children": [
    {
     "name": "Mist",
     "components": [
      {
       "type": "ParticleSystem",
       "materials": [
        "Blood"
       ],
       "settings": {
        "looping": false,
        "playOnAwake": false,
        "rate": 0,
        "lifetime": [
         0.2,
         0.35
        ],
        "speed": [
         0.3,
         0.8
        ],
        "size": [
         0.15,
         0.25
        ],
        "startColor": [
         0.7,
         0.05,
         0.05,
         0.75
        ],
        "startColor2": [
         0.5,
         0.02,
         0.02,
         0.6
        ],
        "endColor": [
         0.4,
         0,
         0,
         0
        ],
        "endSize": 2.2,
        "gravity": 0,
        "drag": 2,
        "maxParticles": 6,
        "shape": "Cone",
        "angle": 50,
        "radius": 0.03,
        "worldSpace": true,
        "seed": 21
       }
      }
     ]
    },
    {
     "name": "Drops",
     "components": [
      {
       "type": "ParticleSystem",
       "materials": [
        "Blood"
       ],
       "settings": {
        "looping": false,
        "playOnAwake": false,
        "rate": 0,
        "lifetime": [
         0.35,
         0.6
        ],
        "speed": [
         2,
         4.5
        ],
        "size": [
         0.05,
         0.09
        ],
        "startColor": [
         0.62,
         0.02,
         0.02,
         1
        ],
        "startColor2": [
         0.38,
         0.0,
         0.01,
         1
        ],
        "endColor": [
         0.35,
         0,
         0,
         0
        ],
        "endSize": 0.6,
        "gravity": 1,
        "drag": 0.8,
        "maxParticles": 16,
        "shape": "Cone",
        "angle": 35,
        "radius": 0.03,
        "worldSpace": true,
        "seed": 22
       }
      }
     ]
    },
    {
     "name": "Fine",
     "components": [
      {
       "type": "ParticleSystem",
       "materials": [
        "Blood"
       ],
       "settings": {
        "looping": false,
        "playOnAwake": false,
        "rate": 0,
        "lifetime": [
         0.25,
         0.45
        ],
        "speed": [
         1,
         3
        ],
        "size": [
         0.02,
         0.04
        ],
        "startColor": [
         0.62,
         0.02,
         0.02,
         1
        ],
        "startColor2": [
         0.38,
         0.0,
         0.01,
         1
        ],
        "endColor": [
         0.3,
         0,
         0,
         0
        ],
        "endSize": 0.5,
        "gravity": 0.8,
        "drag": 1,
        "maxParticles": 24,
        "shape": "Cone",
        "angle": 55,
        "radius": 0.03,
        "worldSpace": true,
        "seed": 23
       }
      }
     ]
    }
   ]
  }
 ]
}
