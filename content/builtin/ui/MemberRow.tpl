// One member or applicant of the own clan, with accept and reject.
{
 "name": "MemberRow",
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
   "type": "MemberItem",
   "title": "Title",
   "prc": "Prc",
   "yes": "Yes",
   "no": "No"
  }
 ],
 "children": [
  {
   "name": "Title",
   "position": [
    -120,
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
   "name": "Prc",
   "position": [
    150,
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
  },
  {
   "name": "Yes",
   "position": [
    270,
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
       "method": "onYes"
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
   "name": "No",
   "position": [
    330,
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
       "method": "onNo"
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
