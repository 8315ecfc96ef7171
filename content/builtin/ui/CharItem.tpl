// One body skin or garment in the character tab: picture, name and the selection frame.
{
 "name": "CharItem",
 "components": [
  {"type": "UISprite", "spriteName": "button", "kind": "Sliced", "width": 116, "height": 140, "depth": 3,
   "color": [0.949, 0.961, 0.976, 0.08]},
  {"type": "UICollider"},
  {"style": "ui.press"},
  {"type": "CharItem", "checkmark": "ramka"}
 ],
 "children": [
  {"name": "ramka", "components": [{"type": "UISprite", "spriteName": "button", "kind": "Sliced", "width": 116,
                                    "height": 140, "depth": 4, "color": [1, 0.714, 0.153, 0.45]}]},
  {"name": "Label", "position": [0, -52, 0],
   "components": [{"style": "ui.text", "text": "", "fontSize": 16, "depth": 6, "overflow": "ResizeHeight",
                   "width": 108, "alignment": "Center"}]},
  {"name": "Tx", "position": [0, 12, 0], "components": [{"type": "UITexture", "width": 72, "height": 96, "depth": 5}]}
 ]
}
