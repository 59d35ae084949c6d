' Upgrade shop texts, laid over the global table while the shop is open.
' 1..34: what each entry does (%1, and %2 in 25, are filled in from the price list)
' 35..37: notes for installed entries; 38: the question's first line; 39..72: the questions.
[1]<color=247,228,137>23 mm cannon, third box place\n<reset>A third ammunition box for the cannon: %1 more heavy shells for tanks and aircraft.
[2]<color=247,228,137>7.62 mm guns, level 1\n<reset>A lighter belt feed: room for %1 more rounds, and the bullets hit a little harder.
[3]<color=247,228,137>7.62 mm guns, level 2\n<reset>Stiffer gun mounts: room for %1 more rounds, and the bursts stay closer together.
[4]<color=247,228,137>7.62 mm guns, level 3\n<reset>New barrels and armour-piercing rounds: room for %1 more rounds of the hardest-hitting ammunition.
[5]<color=247,228,137>Engines, level 1\n<reset>Tuned carburettors: the aircraft lifts %1 more load units and flies a little faster.
[6]<color=247,228,137>Engines, level 2\n<reset>Higher compression: %1 more load units and more speed. Opens the anti-spin gear.
[7]<color=247,228,137>Engines, level 3\n<reset>Superchargers: %1 more load units and a higher top speed.
[8]<color=247,228,137>Engines, level 4\n<reset>The new engine series: %1 more load units and the best top speed the Vx-4 can reach.
[9]<color=247,228,137>Anti-spin gear\n<reset>When both engines die the aircraft no longer falls into a spin: it glides on and can be brought down in one piece. The hull gains %1 strength.
[10]<color=247,228,137>Bomb racks, level 1\n<reset>%1 more bomb place on the wing racks, and the load capacity to carry it.
[11]<color=247,228,137>Bomb racks, level 2\n<reset>%1 more bomb place on the wing racks, and the load capacity to carry it.
[12]<color=247,228,137>Bomb racks, level 3\n<reset>%1 more bomb place on the wing racks, and the load capacity to carry it.
[13]<color=247,228,137>Bomb racks, level 4\n<reset>%1 more bomb place on the wing racks, and the load capacity to carry it.
[14]<color=247,228,137>Bomb racks, level 5\n<reset>%1 more bomb place: the racks are full now, and the load capacity grows with them.
[15]<color=247,228,137>Bomb racks, level 6\n<reset>A reinforced wing spar: the wings carry %1 more load units, a full bomb load and fuel for the long way home.
[16]<color=247,228,137>Streamlined cowlings\n<reset>Smoother cowlings and flush rivets raise the top speed and save fuel.%1
[17]<color=247,228,137>Fuel system, level 1\n<reset>Better fuel lines: the engines burn %1 percent less fuel for the same thrust.
[18]<color=247,228,137>Fuel system, level 2\n<reset>A new mixture control: %1 percent better fuel economy.
[19]<color=247,228,137>Fuel system, level 3\n<reset>Sealed tanks and pumps: %1 percent better fuel economy.
[20]<color=247,228,137>Fuel system, level 4\n<reset>The economy cruise setting: %1 percent better fuel economy. Opens the streamlined cowlings.
[21]<color=247,228,137>Engine armour, level 1\n<reset>Steel plates under the cowlings: each engine takes %1 more damage.
[22]<color=247,228,137>Engine armour, level 2\n<reset>Armoured oil coolers: each engine takes %1 more damage.
[23]<color=247,228,137>Engine armour, level 3\n<reset>Self-sealing oil tanks: each engine takes %1 more damage.
[24]<color=247,228,137>Engine armour, level 4\n<reset>Fully armoured engine bays: each engine takes %1 more damage.
[25]<color=247,228,137>Hull armour, level 1\n<reset>Armour behind the crew: the hull takes %1 more damage and each engine %2 more.
[26]<color=247,228,137>Hull armour, level 2\n<reset>Armoured cockpit floor: the hull takes %1 more damage.
[27]<color=247,228,137>Hull armour, level 3\n<reset>Armoured bomb bay: the hull takes %1 more damage.
[28]<color=247,228,137>Hull armour, level 4\n<reset>The armoured hull of the late series: it takes %1 more damage.
[29]<color=247,228,137>Camera, level 1\n<reset>A better lens: photographs are %1 percent sharper and count sooner.
[30]<color=247,228,137>Camera, level 2\n<reset>A faster shutter: %1 percent sharper photographs.
[31]<color=247,228,137>Camera, level 3\n<reset>A heated camera bay: %1 percent sharper photographs, even in winter.
[32]<color=247,228,137>Camera, level 4\n<reset>A long-focus lens: %1 percent sharper photographs from higher up.
[33]<color=247,228,137>Camera, level 5\n<reset>The survey camera of the reconnaissance regiments: %1 percent sharper photographs.
[34]<color=247,228,137>Extra aircraft\n<reset>A new Vx-4 from the factory for your reserve: %1 more aircraft. You can buy as many as you can pay for.
[35]Anti-spin gear fitted
[36]Engine armour complete:
[37]the engines are hard to kill
[38]<color=247,228,137>Buy this upgrade?\n<reset>
[39]Fit the third 23 mm ammunition box?
[40]Fit the lighter belt feed for the 7.62 mm guns?
[41]Fit the stiffer gun mounts?
[42]Fit the new barrels and armour-piercing rounds?
[43]Tune the carburettors?
[44]Raise the engines' compression?
[45]Fit the superchargers?
[46]Install the new engine series?
[47]Fit the anti-spin gear?
[48]Add a bomb place to the racks?
[49]Add a second bomb place to the racks?
[50]Add a third bomb place to the racks?
[51]Add a fourth bomb place to the racks?
[52]Add the fifth bomb place to the racks?
[53]Reinforce the wing spar for the heavy bomb load?
[54]Fit the streamlined cowlings?
[55]Fit the better fuel lines?
[56]Fit the new mixture control?
[57]Seal the tanks and pumps?
[58]Set up the economy cruise?
[59]Fit steel plates under the cowlings?
[60]Armour the oil coolers?
[61]Fit self-sealing oil tanks?
[62]Armour the engine bays fully?
[63]Fit armour behind the crew?
[64]Armour the cockpit floor?
[65]Armour the bomb bay?
[66]Fit the armoured hull of the late series?
[67]Fit the better lens?
[68]Fit the faster shutter?
[69]Heat the camera bay?
[70]Fit the long-focus lens?
[71]Fit the survey camera?
[72]Buy a new Vx-4 for the reserve?
