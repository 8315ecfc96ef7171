// One tariff of the bank: a pile of coins, the money it buys and the platform's price.
{
 "name": "BankButton",
 "components": [
  {
   "type": "BankButton",
   "money1": "Buy/Label",
   "money2": "Amount",
   "moneyold": "Old",
   "tx": "Buy/Icon",
   "txBucks": "Bucks",
   "moneyName": "Buy/Name"
  }
 ],
 "children": [
  {
   "name": "Card",
   "components": [
    {
     "type": "UISprite",
     "spriteName": "button",
     "kind": "Sliced",
     "width": 135,
     "height": 200,
     "depth": 3,
     "color": [
      0.949,
      0.961,
      0.976,
      0.08
     ]
    }
   ]
  },
  {
   "name": "Bucks",
   "position": [
    0,
    40,
    0
   ],
   "components": [
    {
     "type": "UITexture",
     "width": 64,
     "height": 64,
     "depth": 4
    }
   ]
  },
  {
   "name": "Amount",
   "position": [
    0,
    -12,
    0
   ],
   "components": [
    {
     "style": "ui.text.money",
     "text": "",
     "depth": 4
    }
   ]
  },
  {
   "name": "Old",
   "position": [
    0,
    -36,
    0
   ],
   "components": [
    {
     "style": "ui.text.quiet",
     "text": "",
     "depth": 4
    }
   ]
  },
  {
   "name": "Buy",
   "position": [
    0,
    -74,
    0
   ],
   "components": [
    {
     "style": "ui.button.main",
     "width": 120,
     "height": 44,
     "depth": 4
    },
    {
     "type": "UICollider"
    },
    {
     "style": "ui.press"
    },
    {
     "type": "UIGroupScale"
    }
   ],
   "children": [
    {
     "name": "Label",
     "position": [
      0,
      0,
      0
     ],
     "components": [
      {
       "style": "ui.text.button.dark",
       "text": "",
       "depth": 5
      }
     ]
    },
    {
     "name": "Icon",
     "position": [
      -44,
      0,
      0
     ],
     "components": [
      {
       "type": "UITexture",
       "width": 20,
       "height": 20,
       "depth": 5
      }
     ]
    },
    {
     "name": "Name",
     "active": false,
     "position": [
      0,
      14,
      0
     ],
     "components": [
      {
       "style": "ui.text.quiet",
       "text": "",
       "depth": 5
      }
     ]
    }
   ]
  }
 ]
}
