// A pack on the home page: its picture and name; the starter pack also shows its time left.
{
 "name": "UIPackItem",
 "components": [
  {"type": "UISprite", "spriteName": "button", "kind": "Sliced", "width": 232, "height": 56, "depth": 3,
   "color": [0.298, 0.816, 0.49, 0.18]},
  {"type": "UICollider"},
  {"style": "ui.press"},
  {"type": "UIPackItem", "sprite": "Icon", "title": "Name", "starterTitleKey": "ui_starterpack_title"}
 ],
 "children": [
  {"name": "Time", "position": [-58, -12, 0],
   "components": [{"style": "ui.text.money", "text": "", "fontSize": 16, "depth": 4, "pivot": "Left"}]},
  {"name": "Icon", "position": [-88, 0, 0],
   "components": [{"type": "UISprite", "atlas": "Shop", "spriteName": "ico_pack_2", "width": 44, "height": 44, "depth": 4}]},
  {"name": "Name", "position": [-58, 10, 0],
   "components": [{"style": "ui.text", "text": "", "fontSize": 16, "depth": 4, "pivot": "Left"},
                  {"type": "MoxLocalize", "key": "ui_pack_title"}]}
 ]
}
