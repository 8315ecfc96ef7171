// An offer on the home page: its picture, its name and the time it has left.
{
 "name": "UIOfferItem",
 "components": [
  {"type": "UISprite", "spriteName": "button", "kind": "Sliced", "width": 232, "height": 56, "depth": 3,
   "color": [1, 0.714, 0.153, 0.18]},
  {"type": "UICollider"},
  {"style": "ui.press"},
  {"type": "UIOfferItem", "label": "Time", "sprite": "Icon", "title": "Name",
   "titleKeys": ["ui_offer_title", "ui_offer_title_discount", "ui_offer_title_bank", "ui_offer_title_x2"]}
 ],
 "children": [
  {"name": "Icon", "position": [-88, 0, 0],
   "components": [{"type": "UISprite", "atlas": "Shop", "spriteName": "ico_offer_0", "width": 44, "height": 44, "depth": 4}]},
  {"name": "Name", "position": [-58, 10, 0],
   "components": [{"style": "ui.text", "text": "", "fontSize": 16, "depth": 4, "pivot": "Left"},
                  {"type": "MoxLocalize", "key": "ui_offer_title"}]},
  {"name": "Time", "position": [-58, -12, 0],
   "components": [{"style": "ui.text.money", "text": "", "fontSize": 16, "depth": 4, "pivot": "Left"}]}
 ]
}
