// What is left where a body bursts: a cloud of blood and a rain of heavy red drops.
{
 "name": "BloodGibs",
 "components": [
  {
   "type": "AutoDestroyScript",
   "timeToDestroy": 3
  },
  {
   "type": "g4_HL_WFX",
   "flashHit": "Mist",
   "sparksHit": "Chunks",
   "starsHit": "Drops"
  }
 ],
 "children": [
  {
   "name": "Mist",
   "components": [
    {
     "type": "ParticleSystem",
     "materials": [
      "Blood"
     ],
     "settings": {
      "looping": false,
      "playOnAwake": false,
      "rate": 0,
      "lifetime": [
       0.6,
       1.0
      ],
      "speed": [
       0.8,
       1.8
      ],
      "size": [
       0.4,
       0.6
      ],
      "startColor": [
       0.6,
       0.03,
       0.03,
       0.85
      ],
      "startColor2": [
       0.42,
       0.01,
       0.02,
       0.75
      ],
      "endColor": [
       0.3,
       0,
       0,
       0
      ],
      "endSize": 3,
      "gravity": 0.05,
      "drag": 1.5,
      "maxParticles": 14,
      "shape": "Sphere",
      "angle": 180,
      "radius": 0.1,
      "worldSpace": true,
      "seed": 61
     }
    }
   ]
  },
  {
   "name": "Chunks",
   "components": [
    {
     "type": "ParticleSystem",
     "materials": [
      "Blood"
     ],
     "settings": {
      "looping": false,
      "playOnAwake": false,
      "rate": 0,
      "lifetime": [
       0.9,
       1.6
      ],
      "speed": [
       3,
       6
      ],
      "size": [
       0.12,
       0.22
      ],
      "startColor": [
       0.38,
       0.0,
       0.01,
       1
      ],
      "startColor2": [
       0.62,
       0.02,
       0.02,
       1
      ],
      "endColor": [
       0.25,
       0,
       0,
       0.3
      ],
      "endSize": 0.8,
      "gravity": 1,
      "drag": 0.4,
      "maxParticles": 30,
      "shape": "Sphere",
      "angle": 180,
      "radius": 0.15,
      "worldSpace": true,
      "seed": 62
     }
    }
   ]
  },
  {
   "name": "Drops",
   "components": [
    {
     "type": "ParticleSystem",
     "materials": [
      "Blood"
     ],
     "settings": {
      "looping": false,
      "playOnAwake": false,
      "rate": 0,
      "lifetime": [
       0.7,
       1.3
      ],
      "speed": [
       2,
       5
      ],
      "size": [
       0.04,
       0.08
      ],
      "startColor": [
       0.62,
       0.02,
       0.02,
       1
      ],
      "startColor2": [
       0.38,
       0.0,
       0.01,
       1
      ],
      "endColor": [
       0.3,
       0,
       0,
       0
      ],
      "endSize": 0.6,
      "gravity": 1,
      "drag": 0.6,
      "maxParticles": 70,
      "shape": "Sphere",
      "angle": 180,
      "radius": 0.1,
      "worldSpace": true,
      "seed": 63
     }
    }
   ]
  }
 ]
}
