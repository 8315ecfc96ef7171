// A gush of blood: where a trunk is struck hard, and where a head is shot off.
{
 "name": "BloodSplash",
 "components": [
  {
   "type": "AutoDestroyScript",
   "timeToDestroy": 2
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
       0.3,
       0.5
      ],
      "speed": [
       0.4,
       1
      ],
      "size": [
       0.2,
       0.3
      ],
      "startColor": [
       0.65,
       0.03,
       0.03,
       0.8
      ],
      "startColor2": [
       0.45,
       0.01,
       0.02,
       0.7
      ],
      "endColor": [
       0.35,
       0,
       0,
       0
      ],
      "endSize": 2.5,
      "gravity": 0,
      "drag": 2,
      "maxParticles": 8,
      "shape": "Sphere",
      "angle": 180,
      "radius": 0.1,
      "worldSpace": true,
      "seed": 51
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
       0.5,
       0.9
      ],
      "speed": [
       1.5,
       3.5
      ],
      "size": [
       0.07,
       0.12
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
      "endSize": 0.7,
      "gravity": 1,
      "drag": 0.6,
      "maxParticles": 20,
      "shape": "Sphere",
      "angle": 180,
      "radius": 0.15,
      "worldSpace": true,
      "seed": 52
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
       0.4,
       0.8
      ],
      "speed": [
       1,
       3
      ],
      "size": [
       0.03,
       0.05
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
      "drag": 0.8,
      "maxParticles": 40,
      "shape": "Sphere",
      "angle": 180,
      "radius": 0.1,
      "worldSpace": true,
      "seed": 53
     }
    }
   ]
  }
 ]
}
