// One entry of a pack or an offer: its picture and the count or "unlimited" under it.
{
 "name": "ItemDescIcon",
 "components": [
  {"type": "UISprite", "spriteName": "button", "kind": "Sliced", "width": 120, "height": 110, "depth": 2,
   "color": [0.949, 0.961, 0.976, 0.08]},
  {"type": "ItemDescIcon", "tx": "Tx", "countLabel": "Count"}
 ],
 "children": [
  {"name": "Tx", "position": [0, 10, 0], "components": [{"type": "UITexture", "width": 96, "height": 66, "depth": 3}]},
  {"name": "Count", "position": [0, -40, 0], "components": [{"style": "ui.text", "text": "", "depth": 4}]}
 ]
}
