// One row of the top list: the medal of the first three places, the place and name, and the
// experience, short; the tooltip tells it in full.
{
 "name": "Top10Item",
 "components": [
  {"type": "UISprite", "spriteName": "button", "kind": "Sliced", "width": 580, "height": 44, "depth": 3,
   "color": [0.949, 0.961, 0.976, 0.06]},
  {"type": "UICollider"},
  {"style": "ui.press"},
  {"type": "Top10Item", "title": "Title", "nnplayers": "Exp", "mode": "Medal"}
 ],
 "children": [
  {"name": "Medal", "position": [-262, 0, 0], "components": [{"type": "UISprite", "atlas": "Shop", "spriteName": "", "width": 28,
     "height": 28, "depth": 4}]},
  {"name": "Title", "position": [-236, 0, 0], "components": [{"style": "ui.text", "fontSize": 18, "text": "",
     "depth": 4, "pivot": "Left", "overflow": "ClampContent", "width": 380, "height": 24}]},
  {"name": "Exp", "position": [272, 0, 0], "components": [{"style": "ui.text.money", "fontSize": 18, "text": "",
     "depth": 4, "pivot": "Right"}]}
 ]
}
