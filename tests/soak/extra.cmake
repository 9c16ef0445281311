# Forty thousand full lifetimes of every kind (scripts/soak.sh) take over
# twenty minutes; the suite's 2,000 about a minute.
set(area_timeout 3600)
# The longest tests start first when tests run side by side. The soak also
# measures the USER table, which Wine keeps for all processes of a prefix: it
# relies on having its Wine session to itself, as every test does.
set(area_cost 100)
