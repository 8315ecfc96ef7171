// Where an arc strikes: a blue crackle of sparks and a cold flash.
{
 "name": "ArcBurst",
 "components": [
  {
   "type": "ExplosionScript",
   "explosionRadius": 1.5,
   "force": 5,
   "light": "Glow"
  },
  {
   "type": "g4_HL_WFX",
   "flashHit": "Fireball",
   "sparksHit": "Sparks",
   "starsHit": "Smoke"
  }
 ],
 "children": [
  {
   "name": "Glow",
   "position": [
    0,
    0.3,
    0
   ],
   "components": [
    {
     "type": "Light",
     "color": [
      0.4,
      0.6,
      1,
      1
     ],
     "range": 7.2,
     "intensity": 3
    }
   ]
  },
  {
   "name": "Fireball",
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
       0.3
      ],
      "speed": [
       0.9,
       2.7
      ],
      "size": [
       0.45,
       0.81
      ],
      "startColor": [
       0.7,
       0.85,
       1,
       1
      ],
      "startColor2": [
       0.3,
       0.45,
       1,
       1
      ],
      "endColor": [
       0.3,
       0.45,
       1,
       0
      ],
      "endSize": 1.9800000000000002,
      "gravity": 0,
      "drag": 1.2,
      "maxParticles": 20,
      "shape": "Sphere",
      "angle": 180,
      "radius": 0.1,
      "worldSpace": true,
      "seed": 11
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
       0.3,
       0.6
      ],
      "speed": [
       4.5,
       9.0
      ],
      "size": [
       0.045000000000000005,
       0.09000000000000001
      ],
      "startColor": [
       0.7,
       0.85,
       1,
       1
      ],
      "startColor2": [
       0.3,
       0.45,
       1,
       1
      ],
      "endColor": [
       0.3,
       0.45,
       1,
       0
      ],
      "endSize": 0.27,
      "gravity": 1.5,
      "drag": 1.2,
      "maxParticles": 48,
      "shape": "Sphere",
      "angle": 180,
      "radius": 0.1,
      "worldSpace": true,
      "seed": 13
     }
    }
   ]
  },
  {
   "name": "Smoke",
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
       0.8,
       1.6
      ],
      "speed": [
       0.45,
       1.35
      ],
      "size": [
       0.27,
       0.54
      ],
      "startColor": [
       0.35,
       0.33,
       0.3,
       0.8
      ],
      "startColor2": [
       0.5,
       0.47,
       0.42,
       0.7
      ],
      "endColor": [
       0.3,
       0.3,
       0.3,
       0
      ],
      "endSize": 2.7,
      "gravity": -0.1,
      "drag": 1.2,
      "maxParticles": 90,
      "shape": "Sphere",
      "angle": 180,
      "radius": 0.1,
      "worldSpace": true,
      "seed": 17
     }
    }
   ]
  }
 ]
}
