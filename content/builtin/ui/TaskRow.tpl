// A task row of the home page: its icon, its name and the new-task marker.
{
 "name": "TaskRow",
 "components": [
  {
   "type": "UISprite",
   "spriteName": "button",
   "kind": "Sliced",
   "pivot": "Left",
   "width": 232,
   "height": 56,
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
   "type": "UITaskItem",
   "sprite": "Icon",
   "newone": "New",
   "label": "Label"
  }
 ],
 "children": [
  {
   "name": "Icon",
   "position": [
    24,
    0,
    0
   ],
   "components": [
    {
     "type": "UISprite",
     "spriteName": "circle",
     "width": 40,
     "height": 40,
     "depth": 4
    }
   ]
  },
  {
   "name": "Label",
   "position": [
    50,
    0,
    0
   ],
   "components": [
    {
     "style": "ui.text",
     "text": "",
     "depth": 4,
     "pivot": "Left",
     "overflow": "ClampContent",
     "width": 170,
     "height": 26,
     "fontSize": 16
    }
   ]
  },
  {
   "name": "New",
   "position": [
    216,
    18,
    0
   ],
   "components": [
    {
     "type": "UISprite",
     "spriteName": "circle",
     "width": 14,
     "height": 14,
     "depth": 5,
     "color": [
      0.298,
      0.816,
      0.49,
      1
     ]
    }
   ]
  }
 ]
}
