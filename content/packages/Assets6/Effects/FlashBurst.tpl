// A flash grenade going off: a blinding white light and a puff of smoke; it pushes nothing.
{
 "name": "FlashBurst",
 "components": [
  {
   "type": "ExplosionScript",
   "explosionRadius": 2,
   "force": 0,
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
      1,
      1,
      1
     ],
     "range": 30,
     "intensity": 8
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
       2.2,
       6.6000000000000005
      ],
      "size": [
       1.1,
       1.9800000000000002
      ],
      "startColor": [
       1,
       1,
       1,
       1
      ],
      "startColor2": [
       0.9,
       0.95,
       1,
       1
      ],
      "endColor": [
       0.9,
       0.95,
       1,
       0
      ],
      "endSize": 4.840000000000001,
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
       11.0,
       22.0
      ],
      "size": [
       0.11000000000000001,
       0.22000000000000003
      ],
      "startColor": [
       1,
       1,
       1,
       1
      ],
      "startColor2": [
       0.9,
       0.95,
       1,
       1
      ],
      "endColor": [
       0.9,
       0.95,
       1,
       0
      ],
      "endSize": 0.66,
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
       1.1,
       3.3000000000000003
      ],
      "size": [
       0.66,
       1.32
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
      "endSize": 6.6000000000000005,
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
