// One mark on the radar.
{
 "name": "Mark",
 "components": [
  {
   "type": "UISprite",
   "spriteName": "HudPoint",
   "width": 10,
   "height": 10,
   "atlas": "HUD",
   "depth": 5
  }
 ]
}
