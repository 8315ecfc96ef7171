// Where a freezing round strikes: a cold flash, ice shards and a puff of mist.
{
 "name": "FrostBurst",
 "components": [
  {
   "type": "g4_HL_WFX",
   "flashHit": "Flash",
   "sparksHit": "Shards",
   "starsHit": "Mist"
  },
  {
   "type": "AutoDestroyScript",
   "timeToDestroy": 2
  }
 ],
 "children": [
  {
   "name": "Flash",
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
       0.06,
       0.12
      ],
      "speed": [
       0.2,
       0.6
      ],
      "size": [
       0.25,
       0.4
      ],
      "startColor": [
       0.8,
       0.95,
       1,
       1
      ],
      "startColor2": [
       0.5,
       0.8,
       1,
       1
      ],
      "endColor": [
       0.4,
       0.7,
       1,
       0
      ],
      "endSize": 2,
      "gravity": 0,
      "drag": 1.2,
      "maxParticles": 20,
      "shape": "Cone",
      "angle": 40,
      "radius": 0.1,
      "worldSpace": true,
      "seed": 21
     }
    }
   ]
  },
  {
   "name": "Shards",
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
       3,
       7
      ],
      "size": [
       0.04,
       0.08
      ],
      "startColor": [
       0.85,
       0.97,
       1,
       1
      ],
      "startColor2": [
       0.55,
       0.85,
       1,
       1
      ],
      "endColor": [
       0.5,
       0.8,
       1,
       0
      ],
      "endSize": 0.5,
      "gravity": 1.2,
      "drag": 1.2,
      "maxParticles": 48,
      "shape": "Cone",
      "angle": 50,
      "radius": 0.1,
      "worldSpace": true,
      "seed": 23
     }
    }
   ]
  },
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
       0.6,
       1.2
      ],
      "speed": [
       0.3,
       1.2
      ],
      "size": [
       0.2,
       0.4
      ],
      "startColor": [
       0.8,
       0.92,
       1,
       0.6
      ],
      "startColor2": [
       0.65,
       0.85,
       1,
       0.5
      ],
      "endColor": [
       0.7,
       0.9,
       1,
       0
      ],
      "endSize": 2.5,
      "gravity": -0.05,
      "drag": 1.2,
      "maxParticles": 90,
      "shape": "Cone",
      "angle": 70,
      "radius": 0.1,
      "worldSpace": true,
      "seed": 27
     }
    }
   ]
  }
 ]
}
