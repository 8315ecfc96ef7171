// One friend or friend request.
{
 "name": "FriendRow",
 "components": [
  {
   "type": "UISprite",
   "spriteName": "button",
   "kind": "Sliced",
   "width": 600,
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
   "type": "UIFriendsItem",
   "title": "Title",
   "id": "Id",
   "apply": "Apply",
   "reject": "Reject"
  }
 ],
 "children": [
  {
   "name": "Title",
   "position": [
    -70,
    9,
    0
   ],
   "components": [
    {
     "style": "ui.text",
     "text": "",
     "depth": 5,
     "fontSize": 18,
     "width": 420,
     "overflow": "ClampContent",
     "height": 24,
     "alignment": "Left"
    }
   ]
  },
  {
   "name": "Id",
   "position": [
    -70,
    -13,
    0
   ],
   "components": [
    {
     "style": "ui.text.quiet",
     "text": "",
     "depth": 5,
     "fontSize": 12,
     "width": 420,
     "overflow": "ClampContent",
     "height": 18,
     "alignment": "Left"
    }
   ]
  },
  {
   "name": "Apply",
   "position": [
    210,
    0,
    0
   ],
   "components": [
    {
     "style": "ui.button.good",
     "width": 44,
     "height": 40,
     "depth": 5
    },
    {
     "type": "UICollider"
    },
    {
     "style": "ui.press",
     "onClick": [
      {
       "target": ".",
       "method": "onApply"
      }
     ]
    }
   ],
   "children": [
    {
     "name": "Label",
     "components": [
      {
       "style": "ui.text.button.dark",
       "text": "+",
       "depth": 6
      }
     ]
    }
   ]
  },
  {
   "name": "Reject",
   "position": [
    265,
    0,
    0
   ],
   "components": [
    {
     "style": "ui.button.danger",
     "width": 44,
     "height": 40,
     "depth": 5
    },
    {
     "type": "UICollider"
    },
    {
     "style": "ui.press",
     "onClick": [
      {
       "target": ".",
       "method": "onReject"
      }
     ]
    }
   ],
   "children": [
    {
     "name": "Label",
     "components": [
      {
       "style": "ui.text.button.dark",
       "text": "-",
       "depth": 6
      }
     ]
    }
   ]
  }
 ]
}
