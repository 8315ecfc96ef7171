// One room of the friends' games list: name or map, mode, players, lock and friends inside.
{
 "name": "RoomListRow",
 "components": [
  {
   "type": "UISprite",
   "spriteName": "button",
   "kind": "Sliced",
   "width": 560,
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
   "type": "RoomItem",
   "title": "Title",
   "nnplayers": "Players",
   "mode": "Mode",
   "locked": "Lock",
   "friendsCont": "Friends"
  }
 ],
 "children": [
  {
   "name": "Mode",
   "position": [
    -256,
    0,
    0
   ],
   "components": [
    {
     "type": "UISprite",
     "spriteName": "circle",
     "width": 24,
     "height": 24,
     "depth": 4,
     "color": [
      0.239,
      0.608,
      1,
      1
     ]
    }
   ]
  },
  {
   "name": "Title",
   "position": [
    -232,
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
     "width": 260,
     "height": 24
    }
   ]
  },
  {
   "name": "Friends",
   "position": [
    80,
    0,
    0
   ],
   "components": [
    {
     "type": "UIGrid",
     "cellWidth": 28,
     "cellHeight": 28
    }
   ]
  },
  {
   "name": "Players",
   "position": [
    220,
    0,
    0
   ],
   "components": [
    {
     "style": "ui.text.quiet",
     "text": "",
     "depth": 4,
     "pivot": "Right"
    }
   ]
  },
  {
   "name": "Lock",
   "position": [
    252,
    0,
    0
   ],
   "components": [
    {
     "type": "UISprite",
     "spriteName": "frame",
     "width": 20,
     "height": 24,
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
