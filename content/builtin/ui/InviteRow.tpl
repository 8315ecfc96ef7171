// One network friend that can be invited; the mark shows once an invitation went out.
{
 "name": "InviteRow",
 "components": [
  {
   "type": "UISprite",
   "spriteName": "button",
   "kind": "Sliced",
   "width": 540,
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
   "type": "InviteItem",
   "title": "Title",
   "mode": "Mode"
  }
 ],
 "children": [
  {
   "name": "Title",
   "position": [
    -30,
    0,
    0
   ],
   "components": [
    {
     "style": "ui.text",
     "text": "",
     "depth": 5,
     "width": 440,
     "overflow": "ClampContent",
     "height": 28,
     "alignment": "Left"
    }
   ]
  },
  {
   "name": "Mode",
   "position": [
    240,
    0,
    0
   ],
   "components": [
    {
     "style": "ui.check.mark",
     "depth": 5
    }
   ]
  }
 ]
}
