// One player on the scoreboard and the team choice: rank, name and value columns.
{
 "name": "Row",
 "components": [
  {
   "type": "UISprite",
   "spriteName": "",
   "width": 560,
   "height": 34
  },
  {
   "type": "UICollider"
  },
  {
   "type": "TabRow",
   "rank": "Rank",
   "name": "Name",
   "cols": [
    "C0",
    "C1",
    "C2",
    "C3",
    "C4"
   ],
   "current": "Current"
  },
  {
   "type": "UIButton"
  }
 ],
 "children": [
  {
   "name": "Current",
   "active": false,
   "position": [
    280,
    0,
    0
   ],
   "components": [
    {
     "type": "UISprite",
     "spriteName": "panel",
     "width": 560,
     "height": 32,
     "atlas": "HUD",
     "color": [
      1,
      0.714,
      0.153,
      0.25
     ],
     "kind": "Sliced",
     "depth": 31
    }
   ]
  },
  {
   "name": "Rank",
   "position": [
    16,
    0,
    0
   ],
   "components": [
    {
     "type": "UITexture",
     "width": 28,
     "height": 28,
     "depth": 32
    }
   ]
  },
  {
   "name": "Name",
   "position": [
    40,
    0,
    0
   ],
   "components": [
    {
     "style": "ui.text",
     "text": "",
     "fontSize": 18,
     "pivot": "Left",
     "depth": 32
    }
   ]
  },
  {
   "name": "C0",
   "position": [
    300,
    0,
    0
   ],
   "components": [
    {
     "style": "ui.text.quiet",
     "text": "",
     "fontSize": 16,
     "depth": 32
    }
   ]
  },
  {
   "name": "C1",
   "position": [
    340,
    0,
    0
   ],
   "components": [
    {
     "style": "ui.text.quiet",
     "text": "",
     "fontSize": 16,
     "depth": 32
    }
   ]
  },
  {
   "name": "C2",
   "position": [
    400,
    0,
    0
   ],
   "components": [
    {
     "style": "ui.text",
     "text": "0",
     "fontSize": 18,
     "depth": 32
    }
   ]
  },
  {
   "name": "C3",
   "position": [
    480,
    0,
    0
   ],
   "components": [
    {
     "style": "ui.text",
     "text": "0",
     "fontSize": 18,
     "depth": 32
    }
   ]
  },
  {
   "name": "C4",
   "position": [
    540,
    0,
    0
   ],
   "components": [
    {
     "style": "ui.text",
     "text": "",
     "fontSize": 18,
     "depth": 32
    }
   ]
  }
 ]
}
