// Where a shot strikes flesh, the other look: fewer, heavier drops of darker blood.
{
 "name": "BloodHitDark",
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
         0.3
        ],
        "speed": [
         0.2,
         0.6
        ],
        "size": [
         0.12,
         0.2
        ],
        "startColor": [
         0.5,
         0.02,
         0.03,
         0.7
        ],
        "startColor2": [
         0.4,
         0.01,
         0.02,
         0.6
        ],
        "endColor": [
         0.3,
         0,
         0,
         0
        ],
        "endSize": 2,
        "gravity": 0,
        "drag": 2,
        "maxParticles": 5,
        "shape": "Cone",
        "angle": 45,
        "radius": 0.03,
        "worldSpace": true,
        "seed": 31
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
         0.45,
         0.75
        ],
        "speed": [
         1.5,
         3.5
        ],
        "size": [
         0.07,
         0.12
        ],
        "startColor": [
         0.38,
         0.0,
         0.01,
         1
        ],
        "startColor2": [
         0.5,
         0.01,
         0.02,
         1
        ],
        "endColor": [
         0.25,
         0,
         0,
         0
        ],
        "endSize": 0.7,
        "gravity": 1.2,
        "drag": 0.6,
        "maxParticles": 10,
        "shape": "Cone",
        "angle": 35,
        "radius": 0.03,
        "worldSpace": true,
        "seed": 32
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
         0.2,
         0.4
        ],
        "speed": [
         0.8,
         2.5
        ],
        "size": [
         0.02,
         0.035
        ],
        "startColor": [
         0.38,
         0.0,
         0.01,
         1
        ],
        "startColor2": [
         0.62,
         0.02,
         0.02,
         1
        ],
        "endColor": [
         0.25,
         0,
         0,
         0
        ],
        "endSize": 0.5,
        "gravity": 1,
        "drag": 1,
        "maxParticles": 14,
        "shape": "Cone",
        "angle": 50,
        "radius": 0.03,
        "worldSpace": true,
        "seed": 33
       }
      }
     ]
    }
   ]
  }
 ]
}
