// A bonus earned: its picture over its name.
{
 "name": "Bonus",
 "components": [
  {
   "type": "BonusItem",
   "tx": "Tx",
   "label": "Label"
  }
 ],
 "children": [
  {
   "name": "Back",
   "position": [
    0,
    0,
    0
   ],
   "components": [
    {
     "type": "UISprite",
     "spriteName": "panel",
     "width": 140,
     "height": 84,
     "atlas": "HUD",
     "color": [
      0.0863,
      0.1255,
      0.1804,
      0.88
     ],
     "kind": "Sliced",
     "depth": 1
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
     "width": 48,
     "height": 48,
     "depth": 2
    }
   ]
  },
  {
   "name": "Label",
   "position": [
    0,
    -28,
    0
   ],
   "components": [
    {
     "style": "ui.text.money",
     "text": "",
     "fontSize": 14,
     "depth": 2
    }
   ]
  }
 ]
}
