// The spawn point picked on the battle-royale map.
{
 "name": "Point",
 "components": [
  {
   "type": "UISprite",
   "spriteName": "circle",
   "width": 16,
   "height": 16,
   "depth": 6,
   "color": [
    0.941,
    0.322,
    0.31,
    1
   ]
  }
 ]
}
