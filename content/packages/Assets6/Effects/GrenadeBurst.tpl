// Where a grenade bursts: a fireball standing on the surface it hit, sparks, smoke and a push.
{
 "name": "GrenadeBurst",
 "components": [
  {
   "type": "ExplosionScript",
   "explosionRadius": 6,
   "force": 80,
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
      0.65,
      0.3,
      1
     ],
     "range": 12.0,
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
       1.5,
       4.5
      ],
      "size": [
       0.75,
       1.35
      ],
      "startColor": [
       1,
       0.85,
       0.45,
       1
      ],
      "startColor2": [
       0.9,
       0.4,
       0.1,
       1
      ],
      "endColor": [
       0.9,
       0.4,
       0.1,
       0
      ],
      "endSize": 3.3000000000000003,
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
       7.5,
       15.0
      ],
      "size": [
       0.07500000000000001,
       0.15000000000000002
      ],
      "startColor": [
       1,
       0.85,
       0.45,
       1
      ],
      "startColor2": [
       0.9,
       0.4,
       0.1,
       1
      ],
      "endColor": [
       0.9,
       0.4,
       0.1,
       0
      ],
      "endSize": 0.44999999999999996,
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
       0.75,
       2.25
      ],
      "size": [
       0.44999999999999996,
       0.8999999999999999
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
      "endSize": 4.5,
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
