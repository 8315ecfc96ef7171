// An opened pack of ammunition, one in the room: it refills the guns of the player who set it down,
// by each gun's pick-up amount at most, rattles, and is gone a second later.
{
 "name": "AmmoPack",
 "components": [
  {"type": "NetView"},
  {"type": "AudioSource", "clip": "AmmoPackOpen", "playOnAwake": false, "spatial": true, "maxDistance": 20},
  {"type": "MagicBullets", "bulletsToRestore": [24, 12, 6, 60]}
 ],
 "children": [
  {"name": "Look", "components": [
    {"type": "MeshFilter", "mesh": "AmmoCrate"},
    {"type": "MeshRenderer", "materials": ["AmmoCrate"]}
  ]}
 ]
}
