// One clan of the clan list: place, name and tag, members and win ratio.
{
 "name": "ClanRow",
 "components": [
  {
   "type": "UISprite",
   "spriteName": "button",
   "kind": "Sliced",
   "width": 740,
   "height": 48,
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
   "type": "UIDragScrollView"
  },
  {
   "style": "ui.press"
  },
  {
   "type": "ClanItem",
   "title": "Title",
   "nnplayers": "Players",
   "prc": "Prc"
  }
 ],
 "children": [
  {
   "name": "Title",
   "position": [
    -90,
    0,
    0
   ],
   "components": [
    {
     "style": "ui.text",
     "text": "",
     "depth": 5,
     "width": 500,
     "overflow": "ShrinkContent",
     "height": 28,
     "alignment": "Left"
    }
   ]
  },
  {
   "name": "Players",
   "position": [
    250,
    0,
    0
   ],
   "components": [
    {
     "style": "ui.text.quiet",
     "text": "",
     "depth": 5
    }
   ]
  },
  {
   "name": "Prc",
   "position": [
    330,
    0,
    0
   ],
   "components": [
    {
     "style": "ui.text.money",
     "text": "",
     "depth": 5,
     "fontSize": 18
    }
   ]
  }
 ]
}
