// An acid shell, one in the room: it bursts on its first contact and leaves a pool of acid.
{
 "name": "AcidGrenade",
 "components": [
  {
   "type": "NetView"
  },
  {
   "type": "Rigidbody",
   "mass": 10,
   "useGravity": true
  },
  {
   "type": "SphereCollider",
   "radius": 0.1
  },
  {
   "type": "NetGrenadeScript",
   "detonateTime": 5,
   "isCollisionActivate": true,
   "explosionRadius": 2.5,
   "explosion": "AcidPool"
  }
 ],
 "children": [
  {
   "name": "View",
   "components": [
    {
     "type": "MeshFilter",
     "mesh": "Grenade"
    },
    {
     "type": "MeshRenderer",
     "materials": [
      "Grenade"
     ]
    }
   ],
   "children": []
  },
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
       0.08,
       0.128
      ],
      "startColor": [
       0.5,
       0.95,
       0.25,
       0.9
      ],
      "startColor2": [
       0.3,
       0.57,
       0.15,
       0.6
      ],
      "endColor": [
       0.2,
       0.38,
       0.1,
       0
      ],
      "endSize": 0.4,
      "gravity": -0.05,
      "drag": 1,
      "maxParticles": 64,
      "shape": "Sphere",
      "angle": 180,
      "radius": 0.03,
      "worldSpace": true,
      "seed": 27
     }
    }
   ]
  }
 ]
}
