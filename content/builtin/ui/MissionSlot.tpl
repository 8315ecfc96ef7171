// One slot of the mission grid: the mission's kind, name, and whether it is won or locked.
{
 "name": "MissionSlot",
 "components": [
  {
   "type": "UISprite",
   "spriteName": "button",
   "kind": "Sliced",
   "width": 168,
   "height": 172,
   "depth": 3,
   "color": [
    0.949,
    0.961,
    0.976,
    0.1
   ]
  },
  {
   "type": "UICollider"
  },
  {
   "style": "ui.press"
  },
  {
   "type": "MissionItem",
   "label": "Label",
   "ts": "Kind",
   "stars": "Won"
  }
 ],
 "children": [
  {
   "name": "Kind",
   "position": [
    0,
    28,
    0
   ],
   "components": [
    {
     "type": "UISprite",
     "spriteName": "",
     "width": 64,
     "height": 64,
     "depth": 4
    }
   ]
  },
  {
   "name": "Label",
   "position": [
    0,
    -36,
    0
   ],
   "components": [
    {
     "style": "ui.text",
     "text": "",
     "depth": 4,
     "overflow": "ResizeHeight",
     "width": 156,
     "alignment": "Center",
     "fontSize": 16
    }
   ]
  },
  {
   "name": "Won",
   "active": false,
   "position": [
    0,
    -66,
    0
   ],
   "components": [
    {
     "style": "ui.text.good",
     "text": "",
     "depth": 4,
     "fontSize": 14
    },
    {
     "type": "MoxLocalize",
     "key": "ui_mission_won"
    }
   ]
  },
  {
   "name": "Lock",
   "active": false,
   "position": [
    56,
    64,
    0
   ],
   "components": [
    {
     "type": "UISprite",
     "spriteName": "lock",
     "width": 32,
     "height": 32,
     "depth": 5
    }
   ]
  }
 ]
}
