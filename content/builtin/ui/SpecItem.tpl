// One tile of the items tab: the picture, name and owned count of an item or special item, its
// price button, the open button of an owned case and the lock of an entry above the rank.
{
 "name": "SpecItem",
 "components": [
  {"type": "UISprite", "spriteName": "button", "kind": "Sliced", "width": 214, "height": 148, "depth": 3,
   "color": [0.949, 0.961, 0.976, 0.08]},
  {"type": "UICollider"},
  {"type": "SpecItem", "title": "Label", "tx": "Tx", "cnt": "Cnt", "btn": "Buy", "openBtn": "Open",
   "rangLock": "Lock", "checkmark": "ramka"}
 ],
 "children": [
  {"name": "ramka", "components": [{"type": "UISprite", "spriteName": "frame", "kind": "Sliced", "width": 214,
     "height": 148, "depth": 4, "color": [1, 0.714, 0.153, 0]}]},
  {"name": "Label", "position": [0, 56, 0], "components": [{"style": "ui.text", "fontSize": 16, "text": "", "depth": 5,
     "overflow": "ClampContent", "width": 150, "height": 22, "alignment": "Center"}]},
  {"name": "Cnt", "position": [96, 56, 0], "components": [{"style": "ui.text.quiet", "fontSize": 14, "text": "",
     "depth": 5, "pivot": "Right"}]},
  {"name": "Tx", "position": [0, 12, 0], "components": [{"type": "UITexture", "width": 56, "height": 56, "depth": 5}]},
  {"name": "Lock", "active": false, "position": [0, -22, 0], "components": [{"style": "ui.text.danger", "fontSize": 14,
     "text": "", "depth": 6}, {"type": "MoxLocalize", "key": "ui_item_locked"}]},
  {"name": "Buy", "position": [0, -50, 0], "components": [
    {"style": "ui.button.main", "width": 168, "height": 40, "depth": 5}, {"type": "UICollider"},
    {"style": "ui.press", "onClick": []}, {"type": "UIGroupScale"},
    {"type": "PriceButton", "gold": "Buy/Coin", "tx": "Buy/Tx", "text": "Buy/Text", "center": true}], "children": [
    {"name": "Coin", "position": [-24, 0, 0], "components": [{"style": "ui.coin",
       "width": 18, "height": 18, "depth": 6}]},
    {"name": "Tx", "active": false, "position": [-24, 0, 0], "components": [{"type": "UITexture", "width": 18,
       "height": 18, "depth": 6}]},
    {"name": "Text", "position": [8, 0, 0], "components": [{"style": "ui.text.button.dark", "fontSize": 18,
       "text": "0", "depth": 6}]}
  ]},
  {"name": "Open", "active": false, "position": [0, -50, 0], "components": [
    {"style": "ui.button.good", "width": 168, "height": 40, "depth": 5}, {"type": "UICollider"},
    {"style": "ui.press", "onClick": []}, {"type": "UIGroupScale"}], "children": [
    {"name": "Label", "components": [{"style": "ui.text.button.dark", "fontSize": 18, "text": "", "depth": 6},
       {"type": "MoxLocalize", "key": "ui_case_open"}]}
  ]}
 ]
}
