// Where a napalm shell bursts: a blast, embers flung about and a fire on the ground that burns what stays in it for ten seconds. It burns no one on the clients of those who did not fire it.
// The blast's push sits on a child of its own, since the blast removes its object after five seconds and the fire must outlast it.
{
 "name": "NapalmFire",
 "components": [
  {
   "type": "BoxCollider",
   "size": [
    3,
    1.2,
    3
   ],
   "center": [
    0,
    0.6,
    0
   ],
   "isTrigger": true
  },
  {
   "type": "FireTempScript",
   "damage": 0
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
     "explosionRadius": 3,
     "force": 30,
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
      1,
      0.55,
      0.15,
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
       0.55,
       0.15,
       1
      ],
      "startColor2": [
       0.9,
       0.495,
       0.135,
       1
      ],
      "endColor": [
       0.9,
       0.495,
       0.135,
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
       0.55,
       0.15,
       1
      ],
      "startColor2": [
       0.9,
       0.495,
       0.135,
       1
      ],
      "endColor": [
       0.9,
       0.495,
       0.135,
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
   "name": "Flames",
   "components": [
    {
     "type": "ParticleSystem",
     "materials": [
      "Spark"
     ],
     "settings": {
      "looping": true,
      "playOnAwake": true,
      "rate": 50,
      "lifetime": [
       0.5,
       0.9
      ],
      "speed": [
       0.05,
       0.2
      ],
      "size": [
       0.3,
       0.6
      ],
      "startColor": [
       1,
       0.55,
       0.15,
       0.9
      ],
      "startColor2": [
       1,
       0.66,
       0.18,
       0.8
      ],
      "endColor": [
       0.5,
       0.275,
       0.075,
       0
      ],
      "endSize": 0.3,
      "gravity": -1.5,
      "drag": 1,
      "maxParticles": 96,
      "shape": "Box",
      "angle": 30,
      "radius": 0.1,
      "worldSpace": true,
      "seed": 5,
      "boxSize": [
       2.6,
       0.2,
       2.6
      ]
     }
    }
   ]
  },
  {
   "name": "Ember0",
   "components": [
    {
     "type": "ParticleSystem",
     "materials": [
      "Spark"
     ],
     "settings": {
      "looping": true,
      "playOnAwake": true,
      "rate": 40,
      "lifetime": [
       0.3,
       0.5
      ],
      "speed": [
       0,
       0.2
      ],
      "size": [
       0.08,
       0.14
      ],
      "startColor": [
       1,
       0.55,
       0.15,
       0.9
      ],
      "startColor2": [
       1,
       0.66,
       0.18,
       0.8
      ],
      "endColor": [
       0.5,
       0.275,
       0.075,
       0
      ],
      "endSize": 0.4,
      "gravity": 0.0,
      "drag": 1,
      "maxParticles": 32,
      "shape": "Sphere",
      "angle": 30,
      "radius": 0.02,
      "worldSpace": true,
      "seed": 11
     }
    },
    {
     "type": "ExplosionTrailScript",
     "speed": 6,
     "timeOfLife": 1.2,
     "gravitation": 2
    }
   ]
  },
  {
   "name": "Ember1",
   "components": [
    {
     "type": "ParticleSystem",
     "materials": [
      "Spark"
     ],
     "settings": {
      "looping": true,
      "playOnAwake": true,
      "rate": 40,
      "lifetime": [
       0.3,
       0.5
      ],
      "speed": [
       0,
       0.2
      ],
      "size": [
       0.08,
       0.14
      ],
      "startColor": [
       1,
       0.55,
       0.15,
       0.9
      ],
      "startColor2": [
       1,
       0.66,
       0.18,
       0.8
      ],
      "endColor": [
       0.5,
       0.275,
       0.075,
       0
      ],
      "endSize": 0.4,
      "gravity": 0.0,
      "drag": 1,
      "maxParticles": 32,
      "shape": "Sphere",
      "angle": 30,
      "radius": 0.02,
      "worldSpace": true,
      "seed": 12
     }
    },
    {
     "type": "ExplosionTrailScript",
     "speed": 6,
     "timeOfLife": 1.2,
     "gravitation": 2
    }
   ]
  },
  {
   "name": "Ember2",
   "components": [
    {
     "type": "ParticleSystem",
     "materials": [
      "Spark"
     ],
     "settings": {
      "looping": true,
      "playOnAwake": true,
      "rate": 40,
      "lifetime": [
       0.3,
       0.5
      ],
      "speed": [
       0,
       0.2
      ],
      "size": [
       0.08,
       0.14
      ],
      "startColor": [
       1,
       0.55,
       0.15,
       0.9
      ],
      "startColor2": [
       1,
       0.66,
       0.18,
       0.8
      ],
      "endColor": [
       0.5,
       0.275,
       0.075,
       0
      ],
      "endSize": 0.4,
      "gravity": 0.0,
      "drag": 1,
      "maxParticles": 32,
      "shape": "Sphere",
      "angle": 30,
      "radius": 0.02,
      "worldSpace": true,
      "seed": 13
     }
    },
    {
     "type": "ExplosionTrailScript",
     "speed": 6,
     "timeOfLife": 1.2,
     "gravitation": 2
    }
   ]
  },
  {
   "name": "Ember3",
   "components": [
    {
     "type": "ParticleSystem",
     "materials": [
      "Spark"
     ],
     "settings": {
      "looping": true,
      "playOnAwake": true,
      "rate": 40,
      "lifetime": [
       0.3,
       0.5
      ],
      "speed": [
       0,
       0.2
      ],
      "size": [
       0.08,
       0.14
      ],
      "startColor": [
       1,
       0.55,
       0.15,
       0.9
      ],
      "startColor2": [
       1,
       0.66,
       0.18,
       0.8
      ],
      "endColor": [
       0.5,
       0.275,
       0.075,
       0
      ],
      "endSize": 0.4,
      "gravity": 0.0,
      "drag": 1,
      "maxParticles": 32,
      "shape": "Sphere",
      "angle": 30,
      "radius": 0.02,
      "worldSpace": true,
      "seed": 14
     }
    },
    {
     "type": "ExplosionTrailScript",
     "speed": 6,
     "timeOfLife": 1.2,
     "gravitation": 2
    }
   ]
  },
  {
   "name": "Ember4",
   "components": [
    {
     "type": "ParticleSystem",
     "materials": [
      "Spark"
     ],
     "settings": {
      "looping": true,
      "playOnAwake": true,
      "rate": 40,
      "lifetime": [
       0.3,
       0.5
      ],
      "speed": [
       0,
       0.2
      ],
      "size": [
       0.08,
       0.14
      ],
      "startColor": [
       1,
       0.55,
       0.15,
       0.9
      ],
      "startColor2": [
       1,
       0.66,
       0.18,
       0.8
      ],
      "endColor": [
       0.5,
       0.275,
       0.075,
       0
      ],
      "endSize": 0.4,
      "gravity": 0.0,
      "drag": 1,
      "maxParticles": 32,
      "shape": "Sphere",
      "angle": 30,
      "radius": 0.02,
      "worldSpace": true,
      "seed": 15
     }
    },
    {
     "type": "ExplosionTrailScript",
     "speed": 6,
     "timeOfLife": 1.2,
     "gravitation": 2
    }
   ]
  }
 ],
 "layer": 24
}
