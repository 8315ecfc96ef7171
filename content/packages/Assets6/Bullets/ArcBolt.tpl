// An arc of the arc gun: a fast spark that hurts only what it touches, cubes included.
{
 "name": "ArcBolt",
 "components": [
  {
   "type": "Rigidbody",
   "mass": 0.2,
   "useGravity": false
  },
  {
   "type": "SphereCollider",
   "radius": 0.1
  },
  {
   "type": "RocketScript",
   "flySpeed": 70,
   "isElectro": true,
   "explosionRadius": 1,
   "explosion": "ArcBurst"
  },
  {
   "type": "AutoDestroyScript",
   "timeToDestroy": 3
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
       0.5,
       0.7,
       1,
       0.9
      ],
      "startColor2": [
       0.6,
       0.6,
       0.6,
       0.6
      ],
      "endColor": [
       0.4,
       0.4,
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
  }
 ]
}
