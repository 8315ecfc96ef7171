// One owned thing in the equip list: name, picture and the selection frame.
{
 "name": "EquipItem",
 "components": [
  {
   "type": "UISprite",
   "spriteName": "button",
   "kind": "Sliced",
   "width": 116,
   "height": 110,
   "depth": 3,
   "color": [
    0.949,
    0.961,
    0.976,
    0.08
   ]
  },
  {
   "type": "UICollider"
  },
  {
   "style": "ui.press"
  },
  {
   "type": "EquipItem",
   "checkmark": "ramka"
  }
 ],
 "children": [
  {
   "name": "Label",
   "position": [
    0,
    -40,
    0
   ],
   "components": [
    {
     "style": "ui.text",
     "text": "",
     "fontSize": 15,
     "depth": 6,
     "overflow": "ResizeHeight",
     "width": 108,
     "alignment": "Center"
    }
   ]
  },
  {
   "name": "ramka",
   "components": [
    {
     "type": "UISprite",
     "spriteName": "button",
     "kind": "Sliced",
     "width": 116,
     "height": 110,
     "depth": 4,
     "color": [
      1,
      0.714,
      0.153,
      0.45
     ]
    }
   ]
  },
  {
   "name": "Tx",
   "position": [
    0,
    10,
    0
   ],
   "components": [
    {
     "type": "UITexture",
     "width": 100,
     "height": 58,
     "depth": 5
    }
   ]
  }
 ]
}
