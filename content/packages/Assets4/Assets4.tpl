// The holder of the package: the sounds of hits, pain, pick-ups, placing and footsteps, and the
// object that plays a sound once at a point. The first impact sound is a hit on a body, the
// second one on a block; the pick-ups are health, then ammunition.
{"name": "Assets4", "components": [{"type": "AssetBundle4",
  "bulletImpactSounds": ["BulletHitBody", "BulletHitBlock"],
  "painSounds": ["Pain"],
  "pickupSounds": ["PickupHealth", "PickupAmmo"],
  "mountSounds": ["Mount"],
  "kickSounds": ["AxeHitBlock"],
  "soundPrefab": "OneShotSound",
  "footStep": ["Footstep1", "Footstep2", "Footstep3"],
  "damageSound": "HitMark"}]}
