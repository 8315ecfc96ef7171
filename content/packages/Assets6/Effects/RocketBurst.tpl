// Where a rocket bursts: a big fireball, sparks and smoke, a flash of light and a push to loose bodies.
{
 "name": "RocketBurst",
 "components": [
  {
   "type": "ExplosionScript",
   "explosionRadius": 6,
   "force": 60,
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
      1,
      0.6,
      0.25,
      1
     ],
     "range": 14.4,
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
       1.8,
       5.4
      ],
      "size": [
       0.9,
       1.62
      ],
      "startColor": [
       1,
       0.8,
       0.35,
       1
      ],
      "startColor2": [
       1,
       0.45,
       0.1,
       1
      ],
      "endColor": [
       1,
       0.45,
       0.1,
       0
      ],
      "endSize": 3.9600000000000004,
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
       9.0,
       18.0
      ],
      "size": [
       0.09000000000000001,
       0.18000000000000002
      ],
      "startColor": [
       1,
       0.8,
       0.35,
       1
      ],
      "startColor2": [
       1,
       0.45,
       0.1,
       1
      ],
      "endColor": [
       1,
       0.45,
       0.1,
       0
      ],
      "endSize": 0.54,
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
       0.9,
       2.7
      ],
      "size": [
       0.54,
       1.08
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
      "endSize": 5.4,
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
