// One reward of a mission or task: its picture and count.
{
 "name": "RewardIcon",
 "components": [
  {
   "type": "UISprite",
   "spriteName": "button",
   "kind": "Sliced",
   "width": 72,
   "height": 72,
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
   "type": "ItemDescIcon",
   "countLabel": "Count",
   "tx": "Picture"
  }
 ],
 "children": [
  {
   "name": "Picture",
   "position": [
    0,
    4,
    0
   ],
   "components": [
    {
     "type": "UITexture",
     "width": 64,
     "height": 40,
     "depth": 4
    }
   ]
  },
  {
   "name": "Count",
   "position": [
    28,
    -24,
    0
   ],
   "components": [
    {
     "style": "ui.text",
     "text": "",
     "depth": 5,
     "pivot": "Right",
     "fontSize": 16
    }
   ]
  }
 ]
}
