// One kill-feed line: killer, weapon, victim, right-aligned in the feed.
{
 "name": "KillRow",
 "components": [
  {
   "type": "KilledItem",
   "label": "Killer",
   "label1": "Victim",
   "icon": "Icon"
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
     "width": 350,
     "height": 28,
     "atlas": "HUD",
     "color": [
      0.0863,
      0.1255,
      0.1804,
      0.7
     ],
     "kind": "Sliced",
     "depth": 1
    }
   ]
  },
  {
   "name": "Killer",
   "position": [
    -40,
    0,
    0
   ],
   "components": [
    {
     "style": "ui.text",
     "text": "",
     "fontSize": 16,
     "pivot": "Right",
     "depth": 2
    }
   ]
  },
  {
   "name": "Icon",
   "position": [
    0,
    0,
    0
   ],
   "components": [
    {
     "type": "UISprite",
     "spriteName": "",
     "width": 40,
     "height": 16,
     "atlas": "HUD",
     "depth": 2
    }
   ]
  },
  {
   "name": "Victim",
   "position": [
    40,
    0,
    0
   ],
   "components": [
    {
     "style": "ui.text",
     "text": "",
     "fontSize": 16,
     "pivot": "Left",
     "depth": 2
    }
   ]
  }
 ]
}
