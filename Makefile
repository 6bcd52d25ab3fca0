# Two entry points that work on a fresh Debian 12 machine (as root, or with sudo):
#   make play   build and start the game
#   make test   build and run every test
BUILD ?= build
JOBS ?= $(shell nproc)
APT_PACKAGES := $(shell cat .ci/packages.txt)

.PHONY: play test deps configure build sanitize clean

deps:
	@missing=$$(for p in $(APT_PACKAGES); do dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q '^install ok installed' || echo $$p; done); \
	if [ -n "$$missing" ]; then \
	  echo "installing: $$missing"; \
	  SUDO=$$( [ "$$(id -u)" = 0 ] || echo sudo ); \
	  $$SUDO apt-get update -qq && DEBIAN_FRONTEND=noninteractive $$SUDO apt-get install -y -qq $$missing; \
	fi

configure: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: configure
	cmake --build $(BUILD) -j$(JOBS)

play: build
	@if [ -x $(BUILD)/src/app/brickstorm ]; then $(BUILD)/src/app/brickstorm $(ARGS); \
	else echo "No window backend was built; running the headless game instead:"; \
	  $(BUILD)/src/app/brickstorm-sim --frames 600; fi

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j$(JOBS)

sanitize: deps
	cmake -S . -B $(BUILD)-asan -DCMAKE_BUILD_TYPE=Debug -DBRICKSTORM_SANITIZE=ON -DBRICKSTORM_BENCH=OFF
	cmake --build $(BUILD)-asan -j$(JOBS)
	ctest --test-dir $(BUILD)-asan --output-on-failure -j$(JOBS)

clean:
	rm -rf $(BUILD) $(BUILD)-asan
