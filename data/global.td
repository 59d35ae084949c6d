' Global text table of the game.
' One entry per line: [number]text. \n breaks a line; colour tags need
' three-digit fields, e.g. <color=247,228,137>. Lines starting with an
' apostrophe are comments. One byte per character: plain ASCII or Latin-1.
' Numbers left empty are free for later use.

' --- general help line (pointer over nothing) ---
[0]Move the pointer over a control to see what it does.

' --- loading screen, in the order they appear ---
[7]Unrolling the map of the front...
[8]Waking up the ground crew...
[1]Pumping fuel into the tanks...
[2]Hanging the bombs under the wings...
[3]Feeding the ammunition belts...
[4]Checking the weather over the target...
[5]Briefing the crew...
[9]Warming up the engines...
[6]Taxiing to the runway...
[10]Ready for the sortie. Press any key or click to fly.

' --- options screen help ---
[11]Colour depth of the full-screen picture. 32 bits looks best; choose 16 bits on an old video card.
[12]Refresh rate of the screen in full-screen mode. Use the highest rate your monitor can show without flicker.
[13]Smooth images: pictures are filtered when they are turned or scaled. Switch it off for sharp pixels.
[14]Music: switch the music on or off and set its volume with the slider or the + and - buttons.
[15]Sound: switch the sound effects on or off and set their volume with the slider or the + and - buttons.
[18]Highlight units: marks the units of both sides with a lens so they are easy to spot. In hardcore mode it costs you a bonus.
[19]Controls: click an action, then press the key, mouse button or wheel you want for it. Locked actions belong to the preset.
[70]Vertical sync: waits for the monitor before each picture. Smooth scrolling, but a slow machine may lose speed.
[72]Control mode: fly with keyboard and mouse or with the keyboard alone. The arrows choose one of the ready-made key sets.
[73]Own key set
[74]Cross-hair only
[75]Aiming line
[76]Short aiming line
[77]Aiming marker: the cross-hair at the mouse pointer can be joined to the aircraft by a line of dots. Used with keyboard and mouse.

' --- main menu questions and messages ---
[16]Open the game's web page in your browser?
[35]Thank you, comrade pilot!\nIf the high-score site could not be reached, open the shortcut "Send ... HighScore.url" in the game folder to send your result later.
[68]<color=247,228,137>Victory!<reset>\nThe war is over and your squadron has done its duty.\n\nSend your result to the high-score table?
[82]Log out and hand the aircraft to another pilot?

' --- high-score link and web page ---
[39]en
[40]http://localhost/vx4/
[41]highscore.vx4.example
[42]/vx4/highscore.php

' --- player profiles ---
[43]Pilot

' --- difficulty ---
[17]<color=247,228,137>Arcade\n<reset>The aircraft starts its engines, takes off and lands by itself, and arrows lead you to the airfield. The right choice for a first campaign.
[71]<color=247,228,137>Hardcore\n<reset>The aircraft flies by its own, less forgiving figures, scoring is stricter and no spare aircraft arrive every fourth mission. For seasoned pilots.
[78]Arcade flying
[79]Full control
[80]Arcade flying, hardcore
[81]Full control, hardcore

' --- hangar help ---
[20]23 mm cannon boxes, 15 rounds each. Heavy shells for vehicles and aircraft.
[21]7.62 mm machine-gun boxes, 30 rounds each. Light and plentiful, good against soldiers.
[22]Bombs: the first four fill the bomb bay, the rest hang on the wing racks.
[23]Reconnaissance camera. It takes the place of the bay bombs; photograph the units the mission asks for.
[24]Fuel cells. Every cell keeps the engines running a little longer; twenty fill the tanks.
[25]Load of the aircraft and the capacity left. Everything you take weighs something.
[26]Fill the tanks as far as the load and the stock allow.
[27]Take off with the load shown.
[84]Supply crate for our troops. It needs the whole bomb bay; drop it over the marked point.
[85]Finish the mission: every target is decided.
[86]End the mission: no fuel or no weapons are left to fly on.
[87]Give up the mission. Each of the two main targets not achieved costs an aircraft of the reserve.
[88]Fly the mission again from the start.
[28]The tanks are empty!\nLoad at least one fuel cell.
[29]Give up the mission?\nEach of the two main targets not achieved costs an aircraft.
[30]Start this mission again from the beginning?
[36]Leave the mission?\nThis sortie will not be counted.
[65] pcs.

' --- panel and targets ---
[31]Lose no aircraft
[32]Land at the second airfield
[48]Crates delivered: %1
[100]Game paused

' --- message box buttons (also yes and no on the results screen) ---
[101]OK
[102]Yes
[103]No
[104]Cancel

' --- post-flight results ---
[33]achieved
[34]failed
[83]%1 h %2 min
[99]No aircraft are left for the next sortie.\nThe campaign is lost.

' --- months, for mission dates ---
[49]January
[50]February
[51]March
[52]April
[53]May
[54]June
[55]July
[56]August
[57]September
[58]October
[59]November
[60]December

' --- campaign map ---
[64]Your progress is saved. See you at the front, comrade.
[67]Start a new campaign?\nThe campaign you are flying now will be lost.
[98]There are no aircraft left in the reserve.\nThe campaign is lost.

' --- training hints: campaign map ---
[89]<color=247,228,137>Welcome to the squadron, comrade pilot!<reset>\n\nThis is the map of the front. Each marker is a mission: select one and start it.\n\nIn arcade mode the aircraft takes off and lands by itself. You steer, aim and drop the bombs. Land back on an airfield to reload in the hangar, and finish the mission there when every target is decided.
[90]<color=247,228,137>Welcome to the squadron, comrade pilot!<reset>\n\nThis is the map of the front. Each marker is a mission: select one and start it.\n\nYou chose hardcore: the aircraft is less forgiving and no spare aircraft arrive for free. Fly carefully, land back on an airfield to reload, and finish the mission in the hangar when every target is decided.
[112]In hardcore mode every aircraft lost is gone for good. Spend your points in the upgrade shop wisely.

' --- training hints: hangar ---
[91]This is the hangar. Load fuel, bombs and ammunition with the + and - buttons, keeping within the load capacity, then press take-off.
[96]All targets are decided. Press <color=247,228,137>Finish<reset> to end the mission and see your results.
[113]Load both guns: cannon boxes for vehicles, machine-gun boxes for soldiers.
[116]A supply crate fills the whole bomb bay. Take one and drop it where our troops are waiting.
[118]Install the reconnaissance camera. A unit counts as photographed when it is inside the camera's view.
[119]The second airfield is marked on the map. Keep enough fuel to reach it and land there.

' --- training hints: in flight, first mission, arcade ---
[92]The engines are starting and the aircraft takes off by itself. Get ready!
[93]Climb and dive with your pitch controls: the pointer in the mouse mode, the pitch keys or the stick otherwise. Point the nose where you want to go.
[94]Line up over the target and release the bombs with your bomb control. Lead it: bombs keep the speed of the aircraft.
[122]The panel at the bottom shows fuel, damage, ammunition and the mission targets.
[95]When you are done, fly back to the airfield and follow the arrows to land.

' --- training hints: in flight, first mission, full control ---
[97]Start the engines with your engine control.
[108]Set the throttle to high to gather speed for take-off.
[109]You are airborne: raise the landing gear.
[110]Full throttle burns fuel fast. Go back to normal power once you are climbing.
[111]Head right towards the front line. The targets are listed on the panel.

' --- training hints: in flight, later missions ---
[114]Enemy flak ahead! Keep changing height so the gunners cannot find your range.
[115]The 23 mm cannon cut through armour; the 7.62 mm gun is best against soldiers.
[117]Switch to crate mode with your weapon-switch control, fly over the drop point and release the crate with your bomb control.
[120]Switch the camera on with your weapon-switch control, fly over the units and hold your bomb control to take the photograph.
[121]Watch your fuel: the second airfield is far away.

' --- quick missions ---
[106]<color=100,098,088>locked: fly further in the campaign
[123]Mission

' --- victory page: the pilot's campaign ---
[124]%1 to %2
[125]%1 months at the front
[126]Awards: %1 of %2
[127]Flight time
[128]Sorties
[129]Missions flown
[130]Targets achieved
[131]Aircraft shot down
[132]Vehicles destroyed
[133]Buildings destroyed
[134]Soldiers

' --- free numbers (201..206 are filled by the results screen's own table) ---
[37]
[38]
[44]
[45]
[46]
[47]
[61]
[62]
[63]
[66]
[69]
[105]
[107]
[135]
[136]
[137]
[138]
[139]
[140]
[141]
[142]
[143]
[144]
[145]
[146]
[147]
[148]
[149]
[150]
[151]
[152]
[153]
[154]
[155]
[156]
[157]
[158]
[159]
[160]
[161]
[162]
[163]
[164]
[165]
[166]
[167]
[168]
[169]
[170]
[171]
[172]
[173]
[174]
[175]
[176]
[177]
[178]
[179]
[180]
[181]
[182]
[183]
[184]
[185]
[186]
[187]
[188]
[189]
[190]
[191]
[192]
[193]
[194]
[195]
[196]
[197]
[198]
[199]
[200]
[201]
[202]
[203]
[204]
[205]
[206]
[207]
[208]
[209]
