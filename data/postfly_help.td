' Help lines of the post-flight sheet: hover a block to read what it rates.
[201]The mission targets: the major target, the second and the additional one. Achieving the major and second targets pays points in hardcore mode and earns a badge; failing both marks a failed mission.
[202]Bomb accuracy is the average hit quality of every bomb dropped. A bomb that destroys two units is a double combo, three or more a triple: both pay upgrade points.
[203]Gun accuracy counts the bullets that hit among the bursts fired. Destroying vehicles or killing soldiers with the guns earns a badge of its own.
[204]Damage: the worst state the aircraft came back in and the average damage over every landing. Bring the aircraft home whole and the mechanics reward you.
[205]Failed targets, own units destroyed and rammings. Each of them costs points.
[206]Points earned in this flight: WP for weapons, MP for the mechanics, UP for upgrades. Spend them in the upgrade shop in hardcore mode.
