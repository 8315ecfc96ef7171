// Where a plasma ball bursts: a violet flash, a sphere that swells and spins as it fades, and sparks flung about.
{
 "name": "PlasmaBurst",
 "components": [
  {
   "type": "ExplosionScript",
   "explosionRadius": 3,
   "force": 40,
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
      0.7,
      0.45,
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
       0.45,
       1,
       1
      ],
      "startColor2": [
       0.7,
       0.45,
       1,
       1
      ],
      "endColor": [
       0.7,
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
       0.45,
       1,
       1
      ],
      "startColor2": [
       0.7,
       0.45,
       1,
       1
      ],
      "endColor": [
       0.7,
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
       0.245,
       0.158,
       0.35,
       0.8
      ],
      "startColor2": [
       0.35,
       0.225,
       0.5,
       0.7
      ],
      "endColor": [
       0.21,
       0.135,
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
  },
  {
   "name": "Sphere",
   "components": [
    {
     "type": "MeshFilter",
     "mesh": "PlasmaOrb"
    },
    {
     "type": "MeshRenderer",
     "materials": [
      "PlasmaGlow"
     ]
    },
    {
     "type": "LightningSphereScript",
     "rotationSpeed": 360,
     "scaleSpeed": 3,
     "lifeTime": 0.5
    },
    {
     "type": "AutoDestroyScript",
     "timeToDestroy": 0.5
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
       0.7,
       0.45,
       1,
       0.9
      ],
      "startColor2": [
       0.84,
       0.54,
       1,
       0.8
      ],
      "endColor": [
       0.35,
       0.225,
       0.5,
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
     "speed": 8,
     "timeOfLife": 0.8,
     "gravitation": 1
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
       0.7,
       0.45,
       1,
       0.9
      ],
      "startColor2": [
       0.84,
       0.54,
       1,
       0.8
      ],
      "endColor": [
       0.35,
       0.225,
       0.5,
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
     "speed": 8,
     "timeOfLife": 0.8,
     "gravitation": 1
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
       0.7,
       0.45,
       1,
       0.9
      ],
      "startColor2": [
       0.84,
       0.54,
       1,
       0.8
      ],
      "endColor": [
       0.35,
       0.225,
       0.5,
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
     "speed": 8,
     "timeOfLife": 0.8,
     "gravitation": 1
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
       0.7,
       0.45,
       1,
       0.9
      ],
      "startColor2": [
       0.84,
       0.54,
       1,
       0.8
      ],
      "endColor": [
       0.35,
       0.225,
       0.5,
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
     "speed": 8,
     "timeOfLife": 0.8,
     "gravitation": 1
    }
   ]
  }
 ]
}
