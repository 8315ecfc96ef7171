// Where an acid shell bursts: a green splash and, for six seconds, a pool that eats at any player who stands in it; each player's own client counts his burns.
// The blast's push sits on a child of its own, since the blast removes its object after five seconds and the pool must outlast it.
{
 "name": "AcidPool",
 "components": [
  {
   "type": "BoxCollider",
   "size": [
    3.5,
    1,
    3.5
   ],
   "center": [
    0,
    0.5,
    0
   ],
   "isTrigger": true
  },
  {
   "type": "DamageIfCollision",
   "damagePerSec": 40,
   "damageDeltaTime": 0.25
  },
  {
   "type": "AutoDestroyScript",
   "timeToDestroy": 6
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
   "name": "Blast",
   "components": [
    {
     "type": "ExplosionScript",
     "explosionRadius": 2.5,
     "force": 20,
     "light": "Glow"
    }
   ]
  },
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
      0.5,
      0.95,
      0.25,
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
       0.5,
       0.95,
       0.25,
       1
      ],
      "startColor2": [
       0.45,
       0.855,
       0.225,
       1
      ],
      "endColor": [
       0.45,
       0.855,
       0.225,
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
       0.5,
       0.95,
       0.25,
       1
      ],
      "startColor2": [
       0.45,
       0.855,
       0.225,
       1
      ],
      "endColor": [
       0.45,
       0.855,
       0.225,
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
       0.175,
       0.332,
       0.087,
       0.8
      ],
      "startColor2": [
       0.25,
       0.475,
       0.125,
       0.7
      ],
      "endColor": [
       0.15,
       0.285,
       0.075,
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
  },
  {
   "name": "Bubbles",
   "components": [
    {
     "type": "ParticleSystem",
     "materials": [
      "Spark"
     ],
     "settings": {
      "looping": true,
      "playOnAwake": true,
      "rate": 30,
      "lifetime": [
       0.6,
       1.0
      ],
      "speed": [
       0.05,
       0.15
      ],
      "size": [
       0.2,
       0.35
      ],
      "startColor": [
       0.5,
       0.95,
       0.25,
       0.9
      ],
      "startColor2": [
       0.6,
       1,
       0.3,
       0.8
      ],
      "endColor": [
       0.25,
       0.475,
       0.125,
       0
      ],
      "endSize": 0.5,
      "gravity": -0.5,
      "drag": 1,
      "maxParticles": 64,
      "shape": "Box",
      "angle": 30,
      "radius": 0.1,
      "worldSpace": true,
      "seed": 6,
      "boxSize": [
       3,
       0.1,
       3
      ]
     }
    }
   ]
  }
 ],
 "layer": 24
}
