// A friend's picture in a room row.
{
 "name": "FriendIcon",
 "components": [
  {
   "type": "UITexture",
   "width": 24,
   "height": 24,
   "depth": 5
  }
 ]
}
