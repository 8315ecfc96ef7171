// One cell of the case reel: a prize's picture and its chance.
{
 "name": "CaseReelCell",
 "components": [
  {"type": "UISprite", "spriteName": "white", "width": 112, "height": 128, "depth": 4, "color": [0, 0, 0, 0]},
  {"type": "ItemDescIcon", "tx": "Tx", "countLabel": "Chance"}
 ],
 "children": [
  {"name": "Back", "components": [{"type": "UISprite", "spriteName": "button", "kind": "Sliced", "width": 104,
     "height": 124, "depth": 4, "color": [0.949, 0.961, 0.976, 0.12]}]},
  {"name": "Tx", "position": [0, 10, 0], "components": [{"type": "UITexture", "width": 72, "height": 72, "depth": 5}]},
  {"name": "Chance", "position": [0, -46, 0], "components": [{"style": "ui.text.quiet", "fontSize": 14, "text": "",
     "depth": 5}]}
 ]
}
