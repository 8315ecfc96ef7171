// Where a swarm rocket bursts: a small hot puff with sparks.
{
 "name": "SmallBurst",
 "components": [
  {
   "type": "ExplosionScript",
   "explosionRadius": 3,
   "force": 25,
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
      0.7,
      0.3,
      1
     ],
     "range": 8.8,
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
       1.1,
       3.3000000000000003
      ],
      "size": [
       0.55,
       0.9900000000000001
      ],
      "startColor": [
       1,
       0.9,
       0.5,
       1
      ],
      "startColor2": [
       1,
       0.5,
       0.2,
       1
      ],
      "endColor": [
       1,
       0.5,
       0.2,
       0
      ],
      "endSize": 2.4200000000000004,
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
       5.5,
       11.0
      ],
      "size": [
       0.05500000000000001,
       0.11000000000000001
      ],
      "startColor": [
       1,
       0.9,
       0.5,
       1
      ],
      "startColor2": [
       1,
       0.5,
       0.2,
       1
      ],
      "endColor": [
       1,
       0.5,
       0.2,
       0
      ],
      "endSize": 0.33,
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
       0.55,
       1.6500000000000001
      ],
      "size": [
       0.33,
       0.66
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
      "endSize": 3.3000000000000003,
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
