// One panel with every widget of the interface kit, in the theme: a check of the look.
{
 "name": "WidgetGallery",
 "components": [
  {
   "type": "UIPanel"
  }
 ],
 "children": [
  {
   "name": "Background",
   "components": [
    {
     "style": "ui.panel",
     "width": 600,
     "height": 568
    }
   ],
   "position": [
    0,
    -12,
    0
   ]
  },
  {
   "name": "Title",
   "position": [
    -276,
    236,
    0
   ],
   "components": [
    {
     "style": "ui.text.title",
     "text": "Loadout",
     "depth": 2,
     "pivot": "Left"
    }
   ]
  },
  {
   "name": "Money",
   "position": [
    276,
    236,
    0
   ],
   "components": [
    {
     "style": "ui.text.money",
     "text": "12 500",
     "depth": 2,
     "pivot": "Right"
    }
   ]
  },
  {
   "name": "Coin",
   "position": [
    168,
    236,
    0
   ],
   "components": [
    {
     "style": "ui.coin",
     "width": 20,
     "height": 20,
     "depth": 1
    }
   ]
  },
  {
   "name": "Hint",
   "position": [
    -276,
    196,
    0
   ],
   "components": [
    {
     "style": "ui.text.quiet",
     "text": "Привет! Pick a [FFB627]mode[-] and jump in. [VXA] clan tags stay.",
     "depth": 2,
     "pivot": "Left"
    }
   ]
  },
  {
   "name": "Play",
   "position": [
    -188,
    140,
    0
   ],
   "components": [
    {
     "style": "ui.button.main",
     "width": 176,
     "depth": 1
    },
    {
     "type": "UICollider"
    },
    {
     "style": "ui.press"
    }
   ],
   "children": [
    {
     "name": "Label",
     "components": [
      {
       "style": "ui.text.button.dark",
       "text": "PLAY",
       "depth": 2
      }
     ]
    }
   ]
  },
  {
   "name": "Shop",
   "position": [
    0,
    140,
    0
   ],
   "components": [
    {
     "style": "ui.button",
     "width": 176,
     "depth": 1
    },
    {
     "type": "UICollider"
    },
    {
     "style": "ui.press"
    }
   ],
   "children": [
    {
     "name": "Label",
     "components": [
      {
       "style": "ui.text.button",
       "text": "Shop",
       "depth": 2
      }
     ]
    }
   ]
  },
  {
   "name": "Quit",
   "position": [
    188,
    140,
    0
   ],
   "components": [
    {
     "style": "ui.button.danger",
     "width": 176,
     "depth": 1
    },
    {
     "type": "UICollider"
    },
    {
     "style": "ui.press"
    }
   ],
   "children": [
    {
     "name": "Label",
     "components": [
      {
       "style": "ui.text.button",
       "text": "Quit",
       "depth": 2
      }
     ]
    }
   ]
  },
  {
   "name": "Music",
   "position": [
    -260,
    80,
    0
   ],
   "components": [
    {
     "style": "ui.check.box",
     "depth": 1
    },
    {
     "type": "UICollider",
     "size": [
      120,
      44
     ],
     "center": [
      44,
      0
     ]
    },
    {
     "type": "UIToggle",
     "startsActive": true,
     "checkmark": "Music/Check"
    }
   ],
   "children": [
    {
     "name": "Check",
     "components": [
      {
       "style": "ui.check.mark",
       "depth": 2
      }
     ]
    },
    {
     "name": "Label",
     "position": [
      28,
      0,
      0
     ],
     "components": [
      {
       "style": "ui.text",
       "text": "Music",
       "depth": 2,
       "pivot": "Left"
      }
     ]
    }
   ]
  },
  {
   "name": "Sound",
   "position": [
    -108,
    80,
    0
   ],
   "components": [
    {
     "style": "ui.check.box",
     "depth": 1
    },
    {
     "type": "UICollider",
     "size": [
      120,
      44
     ],
     "center": [
      44,
      0
     ]
    },
    {
     "type": "UIToggle",
     "checkmark": "Sound/Check"
    }
   ],
   "children": [
    {
     "name": "Check",
     "components": [
      {
       "style": "ui.check.mark",
       "depth": 2
      }
     ]
    },
    {
     "name": "Label",
     "position": [
      28,
      0,
      0
     ],
     "components": [
      {
       "style": "ui.text",
       "text": "Sound",
       "depth": 2,
       "pivot": "Left"
      }
     ]
    }
   ]
  },
  {
   "name": "Red",
   "position": [
    60,
    80,
    0
   ],
   "components": [
    {
     "style": "ui.radio.ring",
     "depth": 1
    },
    {
     "type": "UICollider",
     "size": [
      100,
      44
     ],
     "center": [
      34,
      0
     ]
    },
    {
     "type": "UIToggle",
     "group": 1,
     "startsActive": true,
     "checkmark": "Red/Dot"
    }
   ],
   "children": [
    {
     "name": "Dot",
     "components": [
      {
       "style": "ui.team.red",
       "depth": 2
      }
     ]
    },
    {
     "name": "Label",
     "position": [
      28,
      0,
      0
     ],
     "components": [
      {
       "style": "ui.text.danger",
       "text": "Red",
       "depth": 2,
       "pivot": "Left"
      }
     ]
    }
   ]
  },
  {
   "name": "Blue",
   "position": [
    172,
    80,
    0
   ],
   "components": [
    {
     "style": "ui.radio.ring",
     "depth": 1
    },
    {
     "type": "UICollider",
     "size": [
      100,
      44
     ],
     "center": [
      34,
      0
     ]
    },
    {
     "type": "UIToggle",
     "group": 1,
     "checkmark": "Blue/Dot"
    }
   ],
   "children": [
    {
     "name": "Dot",
     "components": [
      {
       "style": "ui.team.blue",
       "depth": 2
      }
     ]
    },
    {
     "name": "Label",
     "position": [
      28,
      0,
      0
     ],
     "components": [
      {
       "style": "ui.text",
       "text": "Blue",
       "depth": 2,
       "pivot": "Left",
       "color": [
        0.239,
        0.608,
        1,
        1
       ]
      }
     ]
    }
   ]
  },
  {
   "name": "VolumeLabel",
   "position": [
    -276,
    32,
    0
   ],
   "components": [
    {
     "style": "ui.text.quiet",
     "text": "Volume",
     "depth": 2,
     "pivot": "Left"
    }
   ]
  },
  {
   "name": "Volume",
   "position": [
    60,
    32,
    0
   ],
   "components": [
    {
     "style": "ui.bar.track",
     "width": 432,
     "depth": 1
    },
    {
     "type": "UICollider",
     "size": [
      432,
      44
     ]
    },
    {
     "type": "UISlider",
     "value": 0.6,
     "background": "Volume",
     "foreground": "Volume/Fill",
     "thumb": "Volume/Knob"
    }
   ],
   "children": [
    {
     "name": "Fill",
     "position": [
      -216,
      0,
      0
     ],
     "components": [
      {
       "style": "ui.bar.good",
       "width": 432,
       "depth": 2
      }
     ]
    },
    {
     "name": "Knob",
     "components": [
      {
       "style": "ui.knob",
       "depth": 3
      }
     ]
    }
   ]
  },
  {
   "name": "LevelLabel",
   "position": [
    -276,
    -16,
    0
   ],
   "components": [
    {
     "style": "ui.text.quiet",
     "text": "Level 7",
     "depth": 2,
     "pivot": "Left"
    }
   ]
  },
  {
   "name": "Level",
   "position": [
    60,
    -16,
    0
   ],
   "components": [
    {
     "style": "ui.bar.track",
     "width": 432,
     "depth": 1
    },
    {
     "type": "UIProgressBar",
     "value": 0.35,
     "background": "Level",
     "foreground": "Level/Fill"
    }
   ],
   "children": [
    {
     "name": "Fill",
     "position": [
      -216,
      0,
      0
     ],
     "components": [
      {
       "style": "ui.bar.money",
       "width": 432,
       "depth": 2
      }
     ]
    }
   ]
  },
  {
   "name": "LevelText",
   "position": [
    276,
    -40,
    0
   ],
   "components": [
    {
     "style": "ui.text.quiet",
     "text": "350 / 1000",
     "depth": 2,
     "pivot": "Right",
     "fontSize": 14
    }
   ]
  },
  {
   "name": "Name",
   "position": [
    -140,
    -88,
    0
   ],
   "components": [
    {
     "style": "ui.field",
     "depth": 1
    },
    {
     "type": "UICollider"
    },
    {
     "type": "UIInput",
     "defaultText": "Your name",
     "characterLimit": 16,
     "validation": "Username",
     "label": "Name/Text"
    }
   ],
   "children": [
    {
     "name": "Text",
     "position": [
      -120,
      0,
      0
     ],
     "components": [
      {
       "style": "ui.text",
       "text": "",
       "depth": 2,
       "pivot": "Left"
      }
     ]
    }
   ]
  },
  {
   "name": "Mode",
   "position": [
    140,
    -88,
    0
   ],
   "components": [
    {
     "style": "ui.button",
     "width": 272,
     "depth": 1
    },
    {
     "type": "UICollider"
    },
    {
     "style": "ui.press"
    },
    {
     "type": "UIPopupList",
     "items": [
      "Deathmatch",
      "Teams",
      "Zombies",
      "Capture"
     ],
     "value": "Teams",
     "label": "Mode/Text"
    }
   ],
   "children": [
    {
     "name": "Text",
     "position": [
      -120,
      0,
      0
     ],
     "components": [
      {
       "style": "ui.text",
       "text": "",
       "depth": 2,
       "pivot": "Left"
      }
     ]
    },
    {
     "name": "Arrow",
     "position": [
      112,
      0,
      0
     ],
     "components": [
      {
       "type": "UISprite",
       "spriteName": "arrow",
       "width": 24,
       "height": 24,
       "depth": 2,
       "color": [
        0.949,
        0.961,
        0.976,
        1
       ]
      }
     ]
    }
   ]
  },
  {
   "name": "Scores",
   "position": [
    -148,
    -200,
    0
   ],
   "components": [
    {
     "type": "UIPanel",
     "depth": 1,
     "clipping": "Clip",
     "clipRegion": [
      0,
      0,
      256,
      144
     ]
    },
    {
     "type": "UIScrollView",
     "verticalScrollBar": "ScoresBar"
    }
   ],
   "children": [
    {
     "name": "Grid",
     "position": [
      0,
      52,
      0
     ],
     "components": [
      {
       "type": "UIGrid",
       "arrangement": "Vertical",
       "cellHeight": 44
      }
     ],
     "children": [
      {
       "name": "Row0",
       "components": [
        {
         "type": "UISprite",
         "spriteName": "button",
         "kind": "Sliced",
         "width": 248,
         "height": 40,
         "depth": 1,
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
         "type": "UIDragScrollView"
        }
       ],
       "children": [
        {
         "name": "Rank",
         "position": [
          -112,
          0,
          0
         ],
         "components": [
          {
           "style": "ui.text.quiet",
           "text": "1",
           "depth": 2,
           "pivot": "Left"
          }
         ]
        },
        {
         "name": "Player",
         "position": [
          -88,
          0,
          0
         ],
         "components": [
          {
           "style": "ui.text",
           "text": "Alex",
           "depth": 2,
           "pivot": "Left",
           "fontSize": 18
          }
         ]
        },
        {
         "name": "Score",
         "position": [
          112,
          0,
          0
         ],
         "components": [
          {
           "style": "ui.text.money",
           "text": "2 400",
           "depth": 2,
           "pivot": "Right",
           "fontSize": 18
          }
         ]
        }
       ]
      },
      {
       "name": "Row1",
       "components": [
        {
         "type": "UISprite",
         "spriteName": "button",
         "kind": "Sliced",
         "width": 248,
         "height": 40,
         "depth": 1,
         "color": [
          0.949,
          0.961,
          0.976,
          0.06
         ]
        },
        {
         "type": "UICollider"
        },
        {
         "type": "UIDragScrollView"
        }
       ],
       "children": [
        {
         "name": "Rank",
         "position": [
          -112,
          0,
          0
         ],
         "components": [
          {
           "style": "ui.text.quiet",
           "text": "2",
           "depth": 2,
           "pivot": "Left"
          }
         ]
        },
        {
         "name": "Player",
         "position": [
          -88,
          0,
          0
         ],
         "components": [
          {
           "style": "ui.text",
           "text": "Мария",
           "depth": 2,
           "pivot": "Left",
           "fontSize": 18
          }
         ]
        },
        {
         "name": "Score",
         "position": [
          112,
          0,
          0
         ],
         "components": [
          {
           "style": "ui.text.money",
           "text": "2 150",
           "depth": 2,
           "pivot": "Right",
           "fontSize": 18
          }
         ]
        }
       ]
      },
      {
       "name": "Row2",
       "components": [
        {
         "type": "UISprite",
         "spriteName": "button",
         "kind": "Sliced",
         "width": 248,
         "height": 40,
         "depth": 1,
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
         "type": "UIDragScrollView"
        }
       ],
       "children": [
        {
         "name": "Rank",
         "position": [
          -112,
          0,
          0
         ],
         "components": [
          {
           "style": "ui.text.quiet",
           "text": "3",
           "depth": 2,
           "pivot": "Left"
          }
         ]
        },
        {
         "name": "Player",
         "position": [
          -88,
          0,
          0
         ],
         "components": [
          {
           "style": "ui.text",
           "text": "Sam",
           "depth": 2,
           "pivot": "Left",
           "fontSize": 18
          }
         ]
        },
        {
         "name": "Score",
         "position": [
          112,
          0,
          0
         ],
         "components": [
          {
           "style": "ui.text.money",
           "text": "1 980",
           "depth": 2,
           "pivot": "Right",
           "fontSize": 18
          }
         ]
        }
       ]
      },
      {
       "name": "Row3",
       "components": [
        {
         "type": "UISprite",
         "spriteName": "button",
         "kind": "Sliced",
         "width": 248,
         "height": 40,
         "depth": 1,
         "color": [
          0.949,
          0.961,
          0.976,
          0.06
         ]
        },
        {
         "type": "UICollider"
        },
        {
         "type": "UIDragScrollView"
        }
       ],
       "children": [
        {
         "name": "Rank",
         "position": [
          -112,
          0,
          0
         ],
         "components": [
          {
           "style": "ui.text.quiet",
           "text": "4",
           "depth": 2,
           "pivot": "Left"
          }
         ]
        },
        {
         "name": "Player",
         "position": [
          -88,
          0,
          0
         ],
         "components": [
          {
           "style": "ui.text",
           "text": "Ivan",
           "depth": 2,
           "pivot": "Left",
           "fontSize": 18
          }
         ]
        },
        {
         "name": "Score",
         "position": [
          112,
          0,
          0
         ],
         "components": [
          {
           "style": "ui.text.money",
           "text": "1 720",
           "depth": 2,
           "pivot": "Right",
           "fontSize": 18
          }
         ]
        }
       ]
      },
      {
       "name": "Row4",
       "components": [
        {
         "type": "UISprite",
         "spriteName": "button",
         "kind": "Sliced",
         "width": 248,
         "height": 40,
         "depth": 1,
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
         "type": "UIDragScrollView"
        }
       ],
       "children": [
        {
         "name": "Rank",
         "position": [
          -112,
          0,
          0
         ],
         "components": [
          {
           "style": "ui.text.quiet",
           "text": "5",
           "depth": 2,
           "pivot": "Left"
          }
         ]
        },
        {
         "name": "Player",
         "position": [
          -88,
          0,
          0
         ],
         "components": [
          {
           "style": "ui.text",
           "text": "Lee",
           "depth": 2,
           "pivot": "Left",
           "fontSize": 18
          }
         ]
        },
        {
         "name": "Score",
         "position": [
          112,
          0,
          0
         ],
         "components": [
          {
           "style": "ui.text.money",
           "text": "1 400",
           "depth": 2,
           "pivot": "Right",
           "fontSize": 18
          }
         ]
        }
       ]
      },
      {
       "name": "Row5",
       "components": [
        {
         "type": "UISprite",
         "spriteName": "button",
         "kind": "Sliced",
         "width": 248,
         "height": 40,
         "depth": 1,
         "color": [
          0.949,
          0.961,
          0.976,
          0.06
         ]
        },
        {
         "type": "UICollider"
        },
        {
         "type": "UIDragScrollView"
        }
       ],
       "children": [
        {
         "name": "Rank",
         "position": [
          -112,
          0,
          0
         ],
         "components": [
          {
           "style": "ui.text.quiet",
           "text": "6",
           "depth": 2,
           "pivot": "Left"
          }
         ]
        },
        {
         "name": "Player",
         "position": [
          -88,
          0,
          0
         ],
         "components": [
          {
           "style": "ui.text",
           "text": "Noor",
           "depth": 2,
           "pivot": "Left",
           "fontSize": 18
          }
         ]
        },
        {
         "name": "Score",
         "position": [
          112,
          0,
          0
         ],
         "components": [
          {
           "style": "ui.text.money",
           "text": "990",
           "depth": 2,
           "pivot": "Right",
           "fontSize": 18
          }
         ]
        }
       ]
      }
     ]
    }
   ]
  },
  {
   "name": "ScoresBar",
   "position": [
    -8,
    -200,
    0
   ],
   "components": [
    {
     "style": "ui.scroll.track",
     "depth": 1
    },
    {
     "type": "UICollider",
     "size": [
      24,
      144
     ]
    },
    {
     "type": "UIScrollBar",
     "direction": "TopToBottom",
     "background": "ScoresBar",
     "foreground": "ScoresBar/Thumb"
    }
   ],
   "children": [
    {
     "name": "Thumb",
     "components": [
      {
       "style": "ui.scroll.thumb",
       "depth": 2
      }
     ]
    }
   ]
  },
  {
   "name": "Map",
   "position": [
    148,
    -200,
    0
   ],
   "components": [
    {
     "type": "UITexture",
     "width": 256,
     "height": 144,
     "depth": 1
    }
   ],
   "children": [
    {
     "name": "Caption",
     "position": [
      -120,
      -56,
      0
     ],
     "components": [
      {
       "style": "ui.text",
       "text": "Harbour",
       "depth": 2,
       "pivot": "Left",
       "fontSize": 18
      }
     ]
    },
    {
     "name": "Cooldown",
     "position": [
      96,
      40,
      0
     ],
     "components": [
      {
       "type": "UISprite",
       "spriteName": "circle",
       "kind": "Filled",
       "fillDirection": "Radial",
       "fillAmount": 0.7,
       "width": 40,
       "height": 40,
       "depth": 2,
       "color": [
        0.0863,
        0.1255,
        0.1804,
        0.7
       ]
      }
     ]
    }
   ]
  },
  {
   "name": "Tooltip",
   "position": [
    284,
    172,
    0
   ],
   "components": [
    {
     "type": "UIPanel",
     "depth": 5
    },
    {
     "style": "ui.tooltip",
     "width": 216,
     "height": 60
    },
    {
     "type": "UITooltip"
    }
   ],
   "children": [
    {
     "name": "Text",
     "position": [
      12,
      -8,
      0
     ],
     "components": [
      {
       "style": "ui.text",
       "fontSize": 16,
       "pivot": "TopLeft",
       "text": "Quit\n[93A1B5]Back to the desktop[-]"
      }
     ]
    }
   ]
  }
 ]
}
