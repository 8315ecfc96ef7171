// Where a shot strikes in the game for children: a puff of pale stars instead of blood.
{
 "name": "SoftHit",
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
        "Spark"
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
         0.5
        ],
        "size": [
         0.12,
         0.2
        ],
        "startColor": [
         1,
         1,
         1,
         0.6
        ],
        "startColor2": [
         0.9,
         0.95,
         1,
         0.5
        ],
        "endColor": [
         1,
         1,
         1,
         0
        ],
        "endSize": 2,
        "gravity": 0,
        "drag": 2,
        "maxParticles": 4,
        "shape": "Cone",
        "angle": 45,
        "radius": 0.03,
        "worldSpace": true,
        "seed": 41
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
        "Spark"
       ],
       "settings": {
        "looping": false,
        "playOnAwake": false,
        "rate": 0,
        "lifetime": [
         0.3,
         0.5
        ],
        "speed": [
         1.5,
         3
        ],
        "size": [
         0.04,
         0.07
        ],
        "startColor": [
         1,
         0.95,
         0.6,
         1
        ],
        "startColor2": [
         0.7,
         0.9,
         1,
         1
        ],
        "endColor": [
         1,
         1,
         1,
         0
        ],
        "endSize": 0.4,
        "gravity": 0.3,
        "drag": 1.2,
        "maxParticles": 14,
        "shape": "Cone",
        "angle": 35,
        "radius": 0.03,
        "worldSpace": true,
        "seed": 42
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
        "Spark"
       ],
       "settings": {
        "looping": false,
        "playOnAwake": false,
        "rate": 0,
        "lifetime": [
         0.3,
         0.5
        ],
        "speed": [
         0.5,
         1.5
        ],
        "size": [
         0.02,
         0.04
        ],
        "startColor": [
         1,
         1,
         0.8,
         1
        ],
        "startColor2": [
         1,
         0.8,
         0.9,
         1
        ],
        "endColor": [
         1,
         1,
         1,
         0
        ],
        "endSize": 0.6,
        "gravity": 0.1,
        "drag": 1,
        "maxParticles": 12,
        "shape": "Cone",
        "angle": 60,
        "radius": 0.03,
        "worldSpace": true,
        "seed": 43
       }
      }
     ]
    }
   ]
  }
 ]
}
