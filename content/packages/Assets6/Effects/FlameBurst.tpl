// Where a tongue of flame ends: a puff of fire and embers.
{
 "name": "FlameBurst",
 "components": [
  {
   "type": "ExplosionScript",
   "explosionRadius": 1.5,
   "force": 4,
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
      0.55,
      0.15,
      1
     ],
     "range": 8,
     "intensity": 2.5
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
       1,
       3
      ],
      "size": [
       0.5,
       0.9
      ],
      "startColor": [
       1,
       0.55,
       0.15,
       1
      ],
      "startColor2": [
       1,
       0.55,
       0.15,
       1
      ],
      "endColor": [
       0.8,
       0.44,
       0.12,
       0
      ],
      "endSize": 2.2,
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
       5,
       10
      ],
      "size": [
       0.05,
       0.1
      ],
      "startColor": [
       1,
       0.55,
       0.15,
       1
      ],
      "startColor2": [
       1,
       0.55,
       0.15,
       1
      ],
      "endColor": [
       1,
       0.55,
       0.15,
       0
      ],
      "endSize": 0.3,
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
       0.5,
       1.5
      ],
      "size": [
       0.3,
       0.6
      ],
      "startColor": [
       0.35,
       0.193,
       0.052,
       0.8
      ],
      "startColor2": [
       0.5,
       0.275,
       0.075,
       0.7
      ],
      "endColor": [
       0.3,
       0.165,
       0.045,
       0
      ],
      "endSize": 3,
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
