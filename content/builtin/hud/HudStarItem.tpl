// One capture point on the domination row.
{
 "name": "Star",
 "components": [
  {
   "type": "UISprite",
   "spriteName": "star_0",
   "width": 32,
   "height": 32,
   "atlas": "HUD",
   "depth": 3
  }
 ]
}
