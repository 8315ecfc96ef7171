// A ball of the plasma cannon: it flies straight and slowly, and bursts on its first contact, hurting all about it.
{
 "name": "PlasmaBall",
 "components": [
  {
   "type": "Rigidbody",
   "mass": 0.2,
   "useGravity": false
  },
  {
   "type": "SphereCollider",
   "radius": 0.2
  },
  {
   "type": "RocketScript",
   "flySpeed": 32,
   "isElectro": false,
   "explosionRadius": 3,
   "explosion": "PlasmaBurst"
  },
  {
   "type": "AutoDestroyScript",
   "timeToDestroy": 5
  }
 ],
 "children": [
  {
   "name": "Trail",
   "components": [
    {
     "type": "ParticleSystem",
     "materials": [
      "Spark"
     ],
     "settings": {
      "looping": true,
      "playOnAwake": true,
      "rate": 70,
      "lifetime": [
       0.3,
       0.6
      ],
      "speed": [
       0.1,
       0.4
      ],
      "size": [
       0.1,
       0.16000000000000003
      ],
      "startColor": [
       0.7,
       0.45,
       1,
       0.9
      ],
      "startColor2": [
       0.42,
       0.27,
       0.6,
       0.6
      ],
      "endColor": [
       0.28,
       0.18,
       0.4,
       0
      ],
      "endSize": 0.5,
      "gravity": -0.05,
      "drag": 1,
      "maxParticles": 64,
      "shape": "Sphere",
      "angle": 180,
      "radius": 0.03,
      "worldSpace": true,
      "seed": 25
     }
    }
   ]
  },
  {
   "name": "Core",
   "components": [
    {
     "type": "ParticleSystem",
     "materials": [
      "Spark"
     ],
     "settings": {
      "looping": true,
      "playOnAwake": true,
      "rate": 60,
      "lifetime": [
       0.1,
       0.2
      ],
      "speed": [
       0,
       0.1
      ],
      "size": [
       0.35,
       0.5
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
      "endSize": 0.6,
      "gravity": 0.0,
      "drag": 1,
      "maxParticles": 24,
      "shape": "Sphere",
      "angle": 30,
      "radius": 0.05,
      "worldSpace": false,
      "seed": 9
     }
    }
   ]
  }
 ]
}
