// The opened drop-down list: a panel, a clipped scroll view holding the items, a scroll bar.
{
 "name": "PopupList",
 "components": [
  {
   "type": "UISprite",
   "spriteName": "panel",
   "kind": "Sliced",
   "width": 272,
   "height": 160,
   "pivot": "TopLeft",
   "color": [
    0.0863,
    0.1255,
    0.1804,
    0.96
   ]
  }
 ],
 "children": [
  {
   "name": "Items",
   "components": [
    {
     "type": "UIPanel",
     "clipping": "Clip",
     "clipRegion": [
      136,
      -80,
      272,
      160
     ]
    },
    {
     "type": "UIScrollView",
     "verticalScrollBar": "Bar"
    }
   ]
  },
  {
   "name": "Bar",
   "position": [
    272,
    0,
    0
   ],
   "components": [
    {
     "style": "ui.scroll.track",
     "height": 160,
     "pivot": "TopRight"
    },
    {
     "type": "UIScrollBar",
     "direction": "TopToBottom",
     "background": "Bar",
     "foreground": "Bar/Thumb"
    }
   ],
   "children": [
    {
     "name": "Thumb",
     "components": [
      {
       "style": "ui.scroll.thumb"
      }
     ]
    }
   ]
  }
 ]
}
