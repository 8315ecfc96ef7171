// The first match's touch lessons over the HUD.
{
 "name": "Tutorial",
 "components": [
  {
   "type": "UIPanel",
   "depth": 50
  },
  {
   "type": "UITutorial",
   "hand": "Hand",
   "black": "Black",
   "label": "Text"
  }
 ],
 "children": [
  {
   "name": "Black",
   "position": [
    0,
    0,
    0
   ],
   "components": [
    {
     "type": "UISprite",
     "spriteName": "white",
     "width": 1000,
     "height": 600,
     "color": [
      0,
      0,
      0,
      0.45
     ],
     "depth": 50,
     "atlas": "HUD",
     "kind": "Sliced"
    },
    {
     "type": "UICollider"
    },
    {
     "type": "HUDTouch",
     "zone": "ZONE",
     "axis": "Fire1"
    }
   ]
  },
  {
   "name": "Plate",
   "position": [
    0,
    80,
    0
   ],
   "components": [
    {
     "type": "UISprite",
     "spriteName": "panel",
     "atlas": "HUD",
     "kind": "Sliced",
     "width": 780,
     "height": 60,
     "color": [
      0.0863,
      0.1255,
      0.1804,
      0.88
     ],
     "depth": 51
    }
   ]
  },
  {
   "name": "Text",
   "position": [
    0,
    80,
    0
   ],
   "components": [
    {
     "style": "ui.text.title",
     "text": "",
     "fontSize": 26,
     "depth": 52
    }
   ]
  },
  {
   "name": "Hand",
   "position": [
    -300,
    -140,
    0
   ],
   "components": [
    {
     "type": "Animation",
     "clips": [
      "HudHandLeft"
     ],
     "playAutomatically": false
    }
   ],
   "children": [
    {
     "name": "Finger",
     "position": [
      0,
      0,
      0
     ],
     "components": [
      {
       "type": "UISprite",
       "spriteName": "disc",
       "width": 48,
       "height": 48,
       "atlas": "HUD",
       "color": [
        0.949,
        0.961,
        0.976,
        0.85
       ],
       "depth": 53
      }
     ]
    }
   ]
  }
 ]
}
