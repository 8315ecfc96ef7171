// One weapon of the arsenal list: its picture in the current skin, its name and the selection frame.
{
 "name": "WeaponItem",
 "components": [
  {
   "type": "UISprite",
   "spriteName": "button",
   "kind": "Sliced",
   "width": 170,
   "height": 90,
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
   "type": "WeaponItem",
   "title": "Label",
   "tx": "Tx",
   "checkmark": "ramka"
  }
 ],
 "children": [
  {
   "name": "ramka",
   "components": [
    {
     "type": "UISprite",
     "spriteName": "button",
     "kind": "Sliced",
     "width": 170,
     "height": 90,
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
     "width": 114,
     "height": 66,
     "depth": 5
    }
   ]
  },
  {
   "name": "Label",
   "position": [
    0,
    -32,
    0
   ],
   "components": [
    {
     "style": "ui.text",
     "text": "",
     "depth": 6,
     "overflow": "ShrinkContent",
     "width": 160,
     "height": 28,
     "alignment": "Center"
    }
   ]
  }
 ]
}
