// One player of the room screen's lists: rank, name and the local player's marker.
{
 "name": "RoomPlayerRow",
 "components": [
  {
   "type": "UISprite",
   "spriteName": "button",
   "kind": "Sliced",
   "width": 380,
   "height": 44,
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
   "style": "ui.press"
  },
  {
   "type": "TabRow",
   "rank": "Rank",
   "name": "Name",
   "current": "Current"
  }
 ],
 "children": [
  {
   "name": "Rank",
   "position": [
    -166,
    0,
    0
   ],
   "components": [
    {
     "type": "UITexture",
     "width": 32,
     "height": 32,
     "depth": 4
    }
   ]
  },
  {
   "name": "Name",
   "position": [
    -140,
    0,
    0
   ],
   "components": [
    {
     "style": "ui.text",
     "text": "",
     "depth": 4,
     "pivot": "Left",
     "fontSize": 18,
     "overflow": "ClampContent",
     "width": 280,
     "height": 24
    }
   ]
  },
  {
   "name": "Current",
   "active": false,
   "position": [
    170,
    0,
    0
   ],
   "components": [
    {
     "type": "UISprite",
     "spriteName": "circle",
     "width": 12,
     "height": 12,
     "depth": 4,
     "color": [
      1,
      0.714,
      0.153,
      1
     ]
    }
   ]
  }
 ]
}
